// A tagged value (null, bool, int, float, double, string, maps, vector) that holds the game's
// catalogues and text tables. Reading a missing key or the wrong kind gives null, which reads
// as 0, "" or false; const reads never insert.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueMapIntKey = std::map<int, Value>;
using ValueVector = std::vector<Value>;

class Value {
  public:
    enum class Type { Null, Bool, Int, Float, Double, String, Map, IntMap, Vector };

    Value() = default;
    Value(bool v);
    Value(int v);
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueMap v);
    Value(ValueMapIntKey v);
    Value(ValueVector v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::Null; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;

    // Const views give an empty container for any other kind.
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    const ValueVector& asValueVector() const;

    // Mutable views turn a value of any other kind into an empty container first.
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();
    ValueVector& asValueVector();

    // Lookups that never insert: a missing key, or a value that is not a map, gives null.
    const Value& operator[](const std::string& key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string(key)]; }
    const Value& operator[](int key) const;

    bool operator==(const Value& other) const;

    static const Value Null;

  private:
    void reset();
    void copyFrom(const Value& other);

    Type _type = Type::Null;
    // Every scalar fits a double exactly (bool, int32, float), so one field serves them all.
    double _number = 0.0;
    std::string _string;
    std::unique_ptr<ValueMap> _map;
    std::unique_ptr<ValueMapIntKey> _intMap;
    std::unique_ptr<ValueVector> _vector;
};

// Lookups on bare maps that never insert.
const Value& valueAt(const ValueMap& map, const std::string& key);
const Value& valueAt(const ValueMapIntKey& map, int key);

}  // namespace engine
