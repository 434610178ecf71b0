/*
 * Turns a timeline's JSON text into an asset that animations share: atlas regions, parts, frames,
 * sequences, labels and events. Loading gets the text from a loader, then a short-lived reader
 * checks it and fills the asset section by section, in an order where later sections rely on
 * earlier ones. Damage to the atlas, size, parts or frames sections as a whole rejects the file,
 * while a bad single entry is dropped and counted in one warning. Once loaded, the asset answers
 * lookups by name and creates the animations that play it.
 */
#include <cmath>
#include <set>

#include "engine/file_source.h"
#include "engine/json_reading.h"
#include "engine/log.h"
#include "engine/texture_cache.h"
#include "engine/timeline_animation.h"
#include "engine/timeline_asset.h"

namespace engine {
namespace {

// Compared for equality, so a file with a higher or a lower number is refused.
constexpr int kFormatVersion = 1;
constexpr unsigned kDefaultFps = 30;
constexpr unsigned kMaxFps = 1000;
// A longer frames, parts or regions list fails the whole file. Too many states cost just that
// frame's states, and too many parameters just that event.
constexpr size_t kMaxFrames = 100000;
constexpr size_t kMaxParts = 4096;
constexpr size_t kMaxStatesPerFrame = 4096;
constexpr size_t kMaxRegions = 8192;
constexpr size_t kMaxParameters = 64;
// Beyond these a file is broken, not just large, and floats would lose all precision.
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxSide = 1e5;
constexpr double kMaxAtlasScale = 100.0;

using Json = rapidjson::Value;

// Both bounds are inclusive. The type test comes first because GetDouble may be called on a number
// only.
bool isNumberIn(const Json& value, double low, double high) {
    if (!value.IsNumber())
        return false;
    const double number = value.GetDouble();
    return std::isfinite(number) && number >= low && number <= high;
}

// A JSON array of exactly n numbers within [low, high].
bool readNumbers(const Json& value, size_t n, double low, double high, float* out) {
    if (!value.IsArray() || value.Size() != n)
        return false;
    // On false, out may already hold the numbers before the bad one, so callers use it only after
    // true.
    for (rapidjson::SizeType i = 0; i < n; ++i) {
        if (!isNumberIn(value[i], low, high))
            return false;
        out[i] = static_cast<float>(value[i].GetDouble());
    }
    return true;
}

// Null stands for both a missing member and a value that is no object. Callers can therefore look
// into any array element without checking its type first, which FindMember itself requires.
const Json* member(const Json& object, const char* name) {
    if (!object.IsObject())
        return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // The slash is kept so a file name can be appended directly: "a/b/c.json" gives "a/b/". A path
    // without a slash gives an empty folder, and the name is then used as it stands.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Counts the items of one kind that a file gets wrong and says so once.
class Skipped {
  public:
    // Keeps a reference to the path and the bare pointer to the text, so both must outlive this
    // object. The reader passes its own path and string literals.
    Skipped(const std::string& path, const char* what) : _path(path), _what(what) {}
    // Reporting from the destructor gives one line with the total on whichever return ends the
    // section, and none when the count is 0.
    ~Skipped() {
        if (_count > 0)
            log(LogLevel::Warning, "Timeline", "\"%s\": skipped %zu %s", _path.c_str(), _count,
                _what);
    }
    void operator++() { ++_count; }

  private:
    const std::string& _path;
    const char* _what;
    size_t _count = 0;
};

}  // namespace

// Fills an asset from a parsed document; false (after one log line) when the file cannot
// be used at all.
class TimelineReader {
  public:
    // The path is a reference into the asset and the mapper is the caller's, so a reader must not
    // outlive either. It is meant for one read, since the ids it gathers are not cleared.
    TimelineReader(TimelineAsset& asset, const TimelineAsset::NameMapper& mapNames)
        : _asset(asset), _path(asset._path), _mapNames(mapNames) {}

    bool read(const std::string& text) {
        // Lives only for this call; what the asset keeps is copied out of it into strings and
        // numbers.
        rapidjson::Document document;
        const JsonResult parsed = readJson(text, document);
        if (!parsed)
            return fail(format("not JSON (%s)", parsed.describe().c_str()));
        const Json* formatName = member(document, "format");
        if (!formatName || !formatName->IsString() ||
            std::string(formatName->GetString()) != "timeline")
            return fail("not a timeline (\"format\" is not \"timeline\")");
        const Json* version = member(document, "version");
        if (!version || !version->IsInt() || version->GetInt() != kFormatVersion)
            return fail(format("unknown \"version\" (this reader knows %d)", kFormatVersion));

        // The order matters and || stops at the first failure. The size needs the atlas scale,
        // parts look up regions, and frames look up part ids.
        if (!readAtlas(document) || !readSize(document) || !readParts(document) ||
            !readFrames(document))
            return false;
        // These sections are optional and cannot fail the file. Sequences, labels and events check
        // their indices against the frames, so they have to follow readFrames.
        readFps(document);
        readSequences(document);
        readLabels(document);
        readEvents(document);
        return true;
    }

  private:
    bool fail(const std::string& why) {
        log(LogLevel::Error, "Timeline", "\"%s\": %s", _path.c_str(), why.c_str());
        return false;
    }

    bool readAtlas(const Json& document) {
        const Json* atlas = member(document, "atlas");
        if (!atlas || !atlas->IsObject())
            return fail("missing \"atlas\"");
        // The scale is optional, but a bad one fails the file instead of being skipped, because
        // the stage size is multiplied by it.
        if (const Json* scale = member(*atlas, "scale")) {
            if (!isNumberIn(*scale, 1e-3, kMaxAtlasScale))
                return fail("\"atlas.scale\" must be a number above 0 and at most 100");
            _asset._atlasScale = static_cast<float>(scale->GetDouble());
        }
        Texture* texture = nullptr;
        const Json* image = member(*atlas, "image");
        if (!image || !image->IsString())
            return fail("missing \"atlas.image\"");
        // The image name is relative to the timeline's own folder: "ui/intro.json" with
        // "intro.png" asks for "ui/intro.png". The mapper, if there is one, receives this joined
        // name and its answer replaces it.
        std::string imageName = folderOf(_path) + image->GetString();
        if (_mapNames)
            imageName = _mapNames(imageName);
        texture = TextureCache::instance().addImage(imageName);
        // A missing picture is not fatal: regions are still created, with a null texture, so
        // parts, sequences and events keep working.
        if (!texture) {
            log(LogLevel::Warning, "Timeline",
                "\"%s\": no atlas picture \"%s\"; its parts draw nothing", _path.c_str(),
                imageName.c_str());
        } else {
            // A timeline is read ahead of the scene that plays it (the splash reads the
            // intro's), so a window can make its large atlas in a frame that has room.
            TextureCache::instance().preload(*texture);
        }

        const Json* regions = member(*atlas, "regions");
        if (!regions || !regions->IsArray())
            return fail("missing \"atlas.regions\"");
        if (regions->Size() > kMaxRegions)
            return fail("too many regions");
        Skipped skipped(_path, "regions that are not a name and a rectangle inside the picture");
        for (const Json& region : regions->GetArray()) {
            const Json* name = member(region, "name");
            const Json* rectValue = member(region, "rect");
            float r[4];
            // readNumbers has to come before the tests on r, which is uninitialized until it
            // succeeds. Zero is allowed for the corner but not for width or height.
            if (!name || !name->IsString() || !rectValue ||
                !readNumbers(*rectValue, 4, 0.0, kMaxSide, r) || r[2] <= 0 || r[3] <= 0) {
                ++skipped;
                continue;
            }
            if (texture) {
                const Size& pixels = texture->getPixelSize();
                // The far edges may touch the picture's border but not cross it. In a picture 64
                // wide, x 60 with width 4 fits, while width 8 reaches 68 and is skipped. Without a
                // texture there is no size to compare with, so this test is left out.
                if (r[0] + r[2] > pixels.width || r[1] + r[3] > pixels.height) {
                    ++skipped;
                    continue;
                }
            }
            // emplace does not overwrite, so of two regions with the same name the first one
            // stays.
            _asset._regions.emplace(name->GetString(),
                                    SpriteFrame::create(texture, {r[0], r[1], r[2], r[3]}));
        }
        return true;
    }

    bool readSize(const Json& document) {
        const Json* sizeValue = member(document, "size");
        float size[2];
        if (!sizeValue || !readNumbers(*sizeValue, 2, 0.0, kMaxSide, size))
            return fail("\"size\" must be two numbers from 0 to 100000");
        // The file gives the size in unscaled units: 300 by 200 at an atlas scale of 2 becomes 600
        // by 400.
        _asset._size = {size[0] * _asset._atlasScale, size[1] * _asset._atlasScale};
        return true;
    }

    bool readParts(const Json& document) {
        const Json* parts = member(document, "parts");
        if (!parts || !parts->IsArray())
            return fail("missing \"parts\"");
        if (parts->Size() > kMaxParts)
            return fail("too many parts");
        Skipped skipped(_path, "parts without a unique id and a name");
        Skipped unknownRegions(_path, "part pictures naming no region");
        for (const Json& part : parts->GetArray()) {
            const Json* id = member(part, "id");
            const Json* name = member(part, "name");
            // The id must be known to be an int before it is looked up. When two parts share an id
            // the first is kept, since frames and animations find parts by id.
            if (!id || !id->IsInt() || !name || !name->IsString() || _ids.count(id->GetInt())) {
                ++skipped;
                continue;
            }
            TimelinePartInfo info;
            info.id = id->GetInt();
            info.name = name->GetString();
            // A part whose region is absent or unknown is still added, so states may refer to it
            // and animations can find it by name. An unknown name is counted, a missing one is
            // not.
            if (const Json* region = member(part, "region"); region && region->IsString()) {
                if (_asset._regions.count(region->GetString()))
                    info.region = region->GetString();
                else
                    ++unknownRegions;
            }
            float anchor[2];
            // The anchor is optional, and a malformed one leaves the default in place without a
            // warning.
            if (const Json* anchorValue = member(part, "anchor");
                anchorValue &&
                readNumbers(*anchorValue, 2, -kMaxCoordinate, kMaxCoordinate, anchor))
                info.anchor = {anchor[0], anchor[1]};
            // Remembered for later duplicates and for readFrames, which accepts states for these
            // ids alone.
            _ids.insert(info.id);
            _asset._parts.push_back(std::move(info));
        }
        return true;
    }

    bool readFrames(const Json& document) {
        const Json* frames = member(document, "frames");
        // At least one frame is required because an animation shows frame 0 as soon as it is
        // created and takes size - 1 as its last frame.
        if (!frames || !frames->IsArray() || frames->Empty())
            return fail("\"frames\" must be a list of at least one frame");
        if (frames->Size() > kMaxFrames)
            return fail("too many frames");
        Skipped badStates(_path,
                          "part states without a part id, a transform of six numbers, "
                          "an alpha from 0 to 1 or a whole z");
        Skipped unknownParts(_path, "part states naming no part or repeating one");
        _asset._frames.reserve(frames->Size());
        for (const Json& frameValue : frames->GetArray()) {
            // Each entry of the list yields a frame, even one with no usable states. Dropping it
            // would shift the frames after it, and sequences, labels and events refer to frames by
            // index.
            TimelineFrame frame;
            const Json* states = member(frameValue, "states");
            if (states && states->IsArray() && states->Size() <= kMaxStatesPerFrame) {
                // Started afresh for each frame, so a part can appear in many frames but once in
                // each. The first valid state of a part wins.
                std::set<int> seen;
                for (const Json& stateValue : states->GetArray()) {
                    TimelinePartState state;
                    // The index passed is the number of states accepted so far, not the position
                    // in the file. If the first of three states is bad, the other two get 0 and 1.
                    if (!readState(stateValue, frame.states.size(), state)) {
                        ++badStates;
                    } else if (!_ids.count(state.partId) || !seen.insert(state.partId).second) {
                        ++unknownParts;
                    } else {
                        frame.states.push_back(state);
                    }
                }
            } else if (states) {
                // A states value that is no list, or is too long, counts as one skipped item and
                // leaves the frame empty.
                ++badStates;
            }
            _asset._frames.push_back(std::move(frame));
        }
        return true;
    }

    // On false the state may be half filled, so the caller drops it. Alpha and z are optional, but
    // a wrong value in either rejects the whole state.
    static bool readState(const Json& value, size_t index, TimelinePartState& state) {
        const Json* part = member(value, "part");
        const Json* transform = member(value, "transform");
        float t[6];
        if (!part || !part->IsInt() || !transform ||
            !readNumbers(*transform, 6, -kMaxCoordinate, kMaxCoordinate, t))
            return false;
        state.partId = part->GetInt();
        state.transform = {t[0], t[1], t[2], t[3], t[4], t[5]};
        if (const Json* alpha = member(value, "alpha")) {
            if (!isNumberIn(*alpha, 0.0, 1.0))
                return false;
            state.alpha = static_cast<float>(alpha->GetDouble());
        }
        // Without a z of its own a state is ordered by its place among the accepted ones.
        state.z = static_cast<int>(index);
        if (const Json* z = member(value, "z")) {
            if (!z->IsInt())
                return false;
            state.z = z->GetInt();
        }
        return true;
    }

    void readFps(const Json& document) {
        const Json* fps = member(document, "fps");
        if (!fps)
            return;
        // IsUint turns down 29.97 and -30 alike. The zero test matters because an animation's
        // frame time is 1 / fps, and it does not advance at 0.
        if (!fps->IsUint() || fps->GetUint() == 0 || fps->GetUint() > kMaxFps) {
            log(LogLevel::Warning, "Timeline",
                "\"%s\": \"fps\" must be a whole number from 1 to %u; using %u", _path.c_str(),
                kMaxFps, kDefaultFps);
            return;
        }
        _asset._fps = fps->GetUint();
    }

    // Accepts null, so callers can pass the result of member unchecked. With 10 frames, 0 to 9
    // pass and 10 does not.
    bool isFrame(const Json* value) const {
        return value && value->IsUint() && value->GetUint() < _asset._frames.size();
    }

    void readSequences(const Json& document) {
        const Json* sequences = member(document, "sequences");
        if (!sequences)
            return;
        Skipped skipped(_path, "sequences without a name and first <= last within the frames");
        if (!sequences->IsArray()) {
            ++skipped;
            return;
        }
        for (const Json& value : sequences->GetArray()) {
            const Json* name = member(value, "name");
            const Json* first = member(value, "first");
            const Json* last = member(value, "last");
            // isFrame vouches for both values before GetUint reads them. Both ends are inclusive,
            // so first equal to last makes a one-frame sequence.
            if (!name || !name->IsString() || !isFrame(first) || !isFrame(last) ||
                first->GetUint() > last->GetUint()) {
                ++skipped;
                continue;
            }
            // Repeated names are all stored; findSequence returns the earliest.
            _asset._sequences.push_back({name->GetString(), first->GetUint(), last->GetUint()});
        }
    }

    void readLabels(const Json& document) {
        const Json* labels = member(document, "labels");
        if (!labels)
            return;
        Skipped skipped(_path, "labels that are not a frame index");
        if (!labels->IsObject()) {
            ++skipped;
            return;
        }
        // Labels are an object of name and frame index pairs, unlike sequences and events, which
        // are lists. A repeated name keeps its first index, as emplace does not overwrite.
        for (const auto& label : labels->GetObject()) {
            if (!isFrame(&label.value)) {
                ++skipped;
                continue;
            }
            _asset._labels.emplace(label.name.GetString(), label.value.GetUint());
        }
    }

    void readEvents(const Json& document) {
        const Json* events = member(document, "events");
        if (!events)
            return;
        Skipped skipped(_path, "events without a frame index, a name and a list of texts");
        if (!events->IsArray()) {
            ++skipped;
            return;
        }
        for (const Json& value : events->GetArray()) {
            const Json* frame = member(value, "frame");
            const Json* name = member(value, "name");
            const Json* parameters = member(value, "parameters");
            // Parameters may be absent, which gives an event with no texts. If present they must
            // be a list within the limit.
            if (!isFrame(frame) || !name || !name->IsString() ||
                (parameters && (!parameters->IsArray() || parameters->Size() > kMaxParameters))) {
                ++skipped;
                continue;
            }
            std::vector<std::string> texts;
            bool allTexts = true;
            if (parameters) {
                for (const Json& parameter : parameters->GetArray()) {
                    // One parameter that is not a text drops the whole event, so a listener does
                    // not get a list whose later entries have moved up.
                    allTexts = allTexts && parameter.IsString();
                    // Passing the length keeps a text whole even if it contains a zero character.
                    if (parameter.IsString())
                        texts.emplace_back(parameter.GetString(), parameter.GetStringLength());
                }
            }
            if (!allTexts) {
                ++skipped;
                continue;
            }
            // isFrame has already proved the index valid. Actions of one frame stay in file order,
            // which is the order the animation raises them in, and listeners get pointers to these
            // very objects, so the lists must not change during playback.
            _asset._frames[frame->GetUint()].actions.emplace_back(name->GetString(),
                                                                  std::move(texts));
        }
    }

    TimelineAsset& _asset;
    const std::string& _path;
    const TimelineAsset::NameMapper& _mapNames;
    std::set<int> _ids;
};

std::optional<std::string> TimelineLoader::readText(const std::string& path) {
    return FileSource::instance().readText(path);
}

TimelineAsset* TimelineAsset::create(const std::string& path) {
    return create(path, nullptr, nullptr);
}

TimelineAsset* TimelineAsset::create(const std::string& path, NameMapper mapNames,
                                     TimelineLoader* loader) {
    // Null for the mapper leaves image names as they are; null for the loader reads through
    // FileSource.
    return createAutoreleased<TimelineAsset>(path, std::move(mapNames), loader);
}

bool TimelineAsset::init(const std::string& path, NameMapper mapNames, TimelineLoader* loader) {
    // Set before the reader runs, which uses the asset's path for its messages and for the atlas
    // folder.
    _path = path;
    TimelineLoader fileLoader;
    // A caller's loader is used for this one call and not stored, so the asset takes no ownership
    // of it.
    std::optional<std::string> text = (loader ? loader : &fileLoader)->readText(path);
    if (!text) {
        log(LogLevel::Error, "Timeline", "\"%s\": cannot read the file", path.c_str());
        return false;
    }
    TimelineReader reader(*this, mapNames);
    return reader.read(*text);
}

// A linear search that returns a pointer into the asset's own list, or null. Do not keep it beyond
// the asset's life.
const TimelineSequence* TimelineAsset::findSequence(const std::string& name) const {
    for (const auto& sequence : _sequences) {
        if (sequence.name == name)
            return &sequence;
    }
    return nullptr;
}

// The optional tells an unknown label apart from a label on frame 0.
std::optional<unsigned> TimelineAsset::findLabel(const std::string& name) const {
    auto it = _labels.find(name);
    if (it == _labels.end())
        return std::nullopt;
    return it->second;
}

// Null for an unknown name, which includes a part that was read without a region. The asset keeps
// its own reference to the frame it returns.
SpriteFrame* TimelineAsset::getRegion(const std::string& name) const {
    auto it = _regions.find(name);
    return it == _regions.end() ? nullptr : it->second.get();
}

TimelineAnimation* TimelineAsset::createObject() {
    return TimelineAnimation::create(this);
}

TimelineAnimation* TimelineAsset::createObjectAndRun(bool looped) {
    TimelineAnimation* animation = createObject();
    if (animation) {
        // Looping is set before playback begins. No sequence is chosen here, so the new animation
        // runs from frame 0 through the last frame of the asset.
        animation->setLooped(looped);
        animation->start();
    }
    return animation;
}

}  // namespace engine
