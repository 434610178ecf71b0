/*
 * Stores one tagged value: null, a bool or number, a string, or one of three containers. The tag
 * _type decides how the storage is read: bools and numbers share one double, and containers sit
 * behind owning pointers, of which only the one matching the tag is set. Const getters answer a
 * wrong type with a default or a shared empty container, while the mutable ones turn the value
 * into the container asked for.
 */
#include "engine/value.h"

#include <charconv>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntMap;
const ValueVector kEmptyVector;

// T decides the digits: 0.1f printed as a float gives "0.1", but widened to double first it would
// give "0.10000000149011612".
template <typename T>
std::string shortest(T v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc())
        return {};
    return std::string(buf, end);
}

// Out-of-range doubles would make the cast undefined; clamp them to the int range.
int toInt(double v) {
    // NaN is unequal to itself and fails both range checks below, so it must be caught before the
    // cast.
    if (!(v == v))
        return 0;
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(v);
}

}  // namespace

const Value Value::Null;

Value::Value(bool v) : _type(Type::Bool), _number(v ? 1.0 : 0.0) {}
// A double holds each 32-bit int exactly, so sharing _number loses nothing.
Value::Value(int v) : _type(Type::Int), _number(v) {}
Value::Value(float v) : _type(Type::Float), _number(static_cast<double>(v)) {}
Value::Value(double v) : _type(Type::Double), _number(v) {}
// Null becomes the empty string. Without this overload a literal would pick Value(bool), as
// pointer to bool ranks ahead of the conversion to std::string.
Value::Value(const char* v) : _type(Type::String), _string(v ? v : "") {}
Value::Value(std::string v) : _type(Type::String), _string(std::move(v)) {}
Value::Value(ValueMap v) : _type(Type::Map), _map(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v)
    : _type(Type::IntMap), _intMap(std::make_unique<ValueMapIntKey>(std::move(v))) {}
Value::Value(ValueVector v)
    : _type(Type::Vector), _vector(std::make_unique<ValueVector>(std::move(v))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}

Value::Value(Value&& other) noexcept
    : _type(other._type),
      _number(other._number),
      _string(std::move(other._string)),
      _map(std::move(other._map)),
      _intMap(std::move(other._intMap)),
      _vector(std::move(other._vector)) {
    // The container pointers are null after the move, so the tag must say Null too: operator==
    // dereferences whatever container the tag names.
    other._type = Type::Null;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copying first leaves this value whole if an allocation throws, and keeps the source
        // readable when it lives inside this value's own map.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        _type = other._type;
        _number = other._number;
        _string = std::move(other._string);
        _map = std::move(other._map);
        _intMap = std::move(other._intMap);
        _vector = std::move(other._vector);
        other._type = Type::Null;
    }
    return *this;
}

Value::~Value() = default;

void Value::reset() {
    _type = Type::Null;
    _number = 0.0;
    _string.clear();
    _map.reset();
    _intMap.reset();
    _vector.reset();
}

// Expects a target without containers, as in the copy constructor: a pointer that is null in other
// is skipped, not cleared here. Elements are copied through the same path, so nested values get
// storage of their own.
void Value::copyFrom(const Value& other) {
    _type = other._type;
    _number = other._number;
    _string = other._string;
    if (other._map)
        _map = std::make_unique<ValueMap>(*other._map);
    if (other._intMap)
        _intMap = std::make_unique<ValueMapIntKey>(*other._intMap);
    if (other._vector)
        _vector = std::make_unique<ValueVector>(*other._vector);
}

bool Value::asBool() const {
    switch (_type) {
        case Type::Bool:
        case Type::Int:
        case Type::Float:
        case Type::Double:
            return _number != 0.0;
        case Type::String:
            // The exact text decides: "", "0" and "false" are false, while "0.0" and "False" are
            // true.
            return !_string.empty() && _string != "0" && _string != "false";
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (_type) {
        case Type::Bool:
        case Type::Int:
        case Type::Float:
        case Type::Double:
            return toInt(_number);
        case Type::String:
            return std::atoi(_string.c_str());
        default:
            return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (_type) {
        case Type::Bool:
        case Type::Int:
        case Type::Float:
        case Type::Double:
            return _number;
        case Type::String:
            return std::strtod(_string.c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (_type) {
        case Type::Bool:
            return _number != 0.0 ? "true" : "false";
        case Type::Int:
            return std::to_string(toInt(_number));
        case Type::Float:
            return shortest(static_cast<float>(_number));
        case Type::Double:
            return shortest(_number);
        case Type::String:
            return _string;
        default:
            return {};
    }
}

// Callers can loop over the result without testing the type, since a value with no map gives the
// shared empty one.
const ValueMap& Value::asValueMap() const {
    return _map ? *_map : kEmptyMap;
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return _intMap ? *_intMap : kEmptyIntMap;
}
const ValueVector& Value::asValueVector() const {
    return _vector ? *_vector : kEmptyVector;
}

// Anything but a map is replaced by an empty one, so an int 7 is lost here. Constness picks the
// overload, so even a read through a non-const Value lands here.
ValueMap& Value::asValueMap() {
    if (_type != Type::Map)
        *this = Value(ValueMap{});
    return *_map;
}

ValueMapIntKey& Value::asIntKeyMap() {
    if (_type != Type::IntMap)
        *this = Value(ValueMapIntKey{});
    return *_intMap;
}

ValueVector& Value::asValueVector() {
    if (_type != Type::Vector)
        *this = Value(ValueVector{});
    return *_vector;
}

// Never inserts. A miss gives Null, and indexing Null gives Null again, so v["a"]["b"] works when
// "a" is absent.
const Value& Value::operator[](const std::string& key) const {
    return _type == Type::Map ? valueAt(*_map, key) : Null;
}

const Value& Value::operator[](int key) const {
    return _type == Type::IntMap ? valueAt(*_intMap, key) : Null;
}

// Tags are compared first, so Value(1) and Value(1.0) differ. Past that check both sides hold the
// same kind of container, which lets the cases below dereference without a null test.
bool Value::operator==(const Value& other) const {
    if (_type != other._type)
        return false;
    switch (_type) {
        case Type::Null:
            return true;
        case Type::Bool:
        case Type::Int:
        case Type::Float:
        case Type::Double:
            return _number == other._number;
        case Type::String:
            return _string == other._string;
        case Type::Map:
            return *_map == *other._map;
        case Type::IntMap:
            return *_intMap == *other._intMap;
        case Type::Vector:
            return *_vector == *other._vector;
    }
    return false;
}

const Value& valueAt(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

const Value& valueAt(const ValueMapIntKey& map, int key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

}  // namespace engine
