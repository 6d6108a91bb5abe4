#pragma once
// Variant: the value type of open string-keyed dictionaries (contexts, payloads, results,
// traces, data read from JSON). Arrays and dictionaries inside are shared by reference,
// like containers passed around between rules objects; duplicate() makes copies.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/object.h"
#include "engine/core/resource.h"
#include "engine/core/vector2.h"

namespace engine {

class Variant;
class Array;
class Dictionary;

namespace detail {
struct ArrayData;
struct DictionaryData;
class NestedRelease;
}  // namespace detail

// Weak reference to an engine object held in a Variant.
struct ObjectHandle {
    Object* ptr = nullptr;
    std::weak_ptr<void> life;
    Object* get() const { return life.expired() ? nullptr : ptr; }
    bool operator==(const ObjectHandle& o) const { return get() == o.get(); }
};

class Variant {
public:
    enum class Type { NIL, BOOL, INT, REAL, STRING, VECTOR2, COLOR, OBJECT, RESOURCE, ARRAY, DICTIONARY };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool v) : value_(v) {}
    Variant(int v) : value_(static_cast<int64_t>(v)) {}
    Variant(int64_t v) : value_(v) {}
    Variant(uint32_t v) : value_(static_cast<int64_t>(v)) {}
    Variant(double v) : value_(v) {}
    Variant(float v) : value_(static_cast<double>(v)) {}
    Variant(const char* v) : value_(std::string(v)) {}
    Variant(std::string v) : value_(std::move(v)) {}
    Variant(const Vector2& v) : value_(v) {}
    Variant(const Color& v) : value_(v) {}
    Variant(const Object* object);
    Variant(std::shared_ptr<Resource> resource) : value_(std::move(resource)) {}
    template <class R, class = std::enable_if_t<std::is_base_of_v<Resource, R>>>
    Variant(std::shared_ptr<R> resource) : value_(std::static_pointer_cast<Resource>(std::move(resource))) {}
    Variant(const Array& array);
    Variant(const Dictionary& dictionary);

    Type type() const { return static_cast<Type>(value_.index()); }
    bool is_nil() const { return type() == Type::NIL; }
    bool is_number() const { return type() == Type::INT || type() == Type::REAL; }
    bool is_string() const { return type() == Type::STRING; }
    bool is_array() const { return type() == Type::ARRAY; }
    bool is_dictionary() const { return type() == Type::DICTIONARY; }

    // Readers return `fallback` when the value is of another type; numbers convert
    // between int and real.
    bool as_bool(bool fallback = false) const;
    int64_t as_int(int64_t fallback = 0) const;
    double as_real(double fallback = 0.0) const;
    std::string as_string(const std::string& fallback = "") const;
    Vector2 as_vector2(Vector2 fallback = Vector2()) const;
    Color as_color(Color fallback = Color()) const;
    // Null when the object is gone or of another type.
    template <class T>
    T* as_object() const {
        if (auto* h = std::get_if<ObjectHandle>(&value_)) return dynamic_cast<T*>(h->get());
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> as_resource() const {
        if (auto* r = std::get_if<std::shared_ptr<Resource>>(&value_)) return std::dynamic_pointer_cast<T>(*r);
        return nullptr;
    }
    // Shares the container; an empty new one when the value is not an array/dictionary.
    Array as_array() const;
    Dictionary as_dictionary() const;

    // Truthiness in conditions: nil, false, 0, "", empty containers and dead objects are false.
    bool truthy() const;

    // Deep copies nested containers; objects and resources stay shared.
    Variant duplicate(bool deep) const;

    // Same type and value; containers compare by content, objects by identity.
    bool operator==(const Variant& other) const;
    bool operator!=(const Variant& other) const { return !(*this == other); }

    std::string to_string() const;

private:
    using Storage = std::variant<std::monostate, bool, int64_t, double, std::string, Vector2, Color,
                                 ObjectHandle, std::shared_ptr<Resource>, std::shared_ptr<detail::ArrayData>,
                                 std::shared_ptr<detail::DictionaryData>>;
    Storage value_;

    friend class Array;
    friend class Dictionary;
    friend class detail::NestedRelease;
};

}  // namespace engine
