/*
 * Reads, compares, copies and prints the values a Variant can hold. type() is the index of the
 * active alternative in value_, so the Type enum and the Storage list must keep the same order;
 * the std::get calls under each case would throw if they drifted apart. Containers are held as
 * shared pointers to their data, which as_array() and as_dictionary() wrap again without copying.
 * Objects are held through a weak handle, so each use has to allow for a null result.
 */
#include "engine/core/variant.h"

#include <cmath>
#include <sstream>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"

namespace engine {

Variant::Variant(const Object* object) {
    // A null pointer leaves value_ at its default, so the result is NIL and not an OBJECT holding
    // null. The life token is what lets ObjectHandle::get() notice later that the object is gone.
    if (object != nullptr) value_ = ObjectHandle{const_cast<Object*>(object), object->life_token()};
}

Variant::Variant(const Array& array) : value_(array.data()) {}
Variant::Variant(const Dictionary& dictionary) : value_(dictionary.data()) {}

bool Variant::as_bool(bool fallback) const {
    if (auto* b = std::get_if<bool>(&value_)) return *b;
    return fallback;
}

int64_t Variant::as_int(int64_t fallback) const {
    if (auto* i = std::get_if<int64_t>(&value_)) return *i;
    if (auto* r = std::get_if<double>(&value_)) {
        // NaN and infinity have no integer value and casting them would be undefined. The cast
        // below drops the fraction, so -2.9 reads as -2.
        if (!std::isfinite(*r)) return fallback;
        return static_cast<int64_t>(*r);
    }
    return fallback;
}

double Variant::as_real(double fallback) const {
    if (auto* r = std::get_if<double>(&value_)) return *r;
    // Integers beyond 2^53 in size may be rounded here, as a double cannot hold them all.
    if (auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
    return fallback;
}

std::string Variant::as_string(const std::string& fallback) const {
    if (auto* s = std::get_if<std::string>(&value_)) return *s;
    return fallback;
}

Vector2 Variant::as_vector2(Vector2 fallback) const {
    if (auto* v = std::get_if<Vector2>(&value_)) return *v;
    return fallback;
}

Color Variant::as_color(Color fallback) const {
    if (auto* c = std::get_if<Color>(&value_)) return *c;
    return fallback;
}

Array Variant::as_array() const {
    if (auto* a = std::get_if<std::shared_ptr<detail::ArrayData>>(&value_)) return Array(*a);
    // Items added to this fallback array do not reach the variant, which keeps its own type and
    // value.
    return Array();
}

Dictionary Variant::as_dictionary() const {
    if (auto* d = std::get_if<std::shared_ptr<detail::DictionaryData>>(&value_)) return Dictionary(*d);
    return Dictionary();
}

bool Variant::truthy() const {
    switch (type()) {
        case Type::NIL: return false;
        case Type::BOOL: return std::get<bool>(value_);
        case Type::INT: return std::get<int64_t>(value_) != 0;
        // NaN differs from 0.0 and so counts as true; -0.0 counts as false.
        case Type::REAL: return std::get<double>(value_) != 0.0;
        case Type::STRING: return !std::get<std::string>(value_).empty();
        case Type::VECTOR2: return !(std::get<Vector2>(value_) == Vector2());
        // There is no empty colour: even a default one is true.
        case Type::COLOR: return true;
        case Type::OBJECT: return std::get<ObjectHandle>(value_).get() != nullptr;
        case Type::RESOURCE: return std::get<std::shared_ptr<Resource>>(value_) != nullptr;
        case Type::ARRAY: return !std::get<std::shared_ptr<detail::ArrayData>>(value_)->items.empty();
        case Type::DICTIONARY: return !std::get<std::shared_ptr<detail::DictionaryData>>(value_)->entries.empty();
    }
    return false;
}

Variant Variant::duplicate(bool deep) const {
    if (is_array()) return Variant(as_array().duplicate(deep));
    if (is_dictionary()) return Variant(as_dictionary().duplicate(deep));
    // Other types are copied as they stand: a string gets its own copy, while an object handle or
    // resource pointer still refers to the same target.
    return *this;
}

bool Variant::operator==(const Variant& other) const {
    // Numbers are compared before the type check, so INT 1 equals REAL 1.0. Two integers stay in
    // int64_t, because as doubles 2^53 and 2^53 + 1 would look equal.
    if (is_number() && other.is_number()) {
        if (type() == Type::INT && other.type() == Type::INT) return as_int() == other.as_int();
        return as_real() == other.as_real();
    }
    if (type() != other.type()) return false;
    switch (type()) {
        case Type::NIL: return true;
        // Handles to freed objects both give null here, so two dead objects compare equal whatever
        // they once pointed to.
        case Type::OBJECT: return std::get<ObjectHandle>(value_).get() == std::get<ObjectHandle>(other.value_).get();
        case Type::ARRAY: return as_array() == other.as_array();
        case Type::DICTIONARY: return as_dictionary() == other.as_dictionary();
        case Type::RESOURCE:
            return std::get<std::shared_ptr<Resource>>(value_) == std::get<std::shared_ptr<Resource>>(other.value_);
        // Reached for BOOL, STRING, VECTOR2 and COLOR; INT and REAL have already returned above.
        default: return value_ == other.value_;
    }
}

std::string Variant::to_string() const {
    // Texts are read through here all the time: only the values that need a stream make one.
    switch (type()) {
        case Type::NIL:
            return "<null>";
        case Type::BOOL:
            return std::get<bool>(value_) ? "true" : "false";
        case Type::INT:
            return std::to_string(std::get<int64_t>(value_));
        case Type::STRING:
            return std::get<std::string>(value_);
        case Type::COLOR:
            return std::get<Color>(value_).to_html(true);
        case Type::OBJECT: {
            Object* o = std::get<ObjectHandle>(value_).get();
            if (o == nullptr) return "<freed object>";
            return "<object#" + std::to_string(o->get_instance_id()) + ">";
        }
        case Type::RESOURCE:
            return "<resource>";
        // These four leave the switch to be written through the stream below; a new type needs a
        // case in one of the two switches, or it prints as an empty string.
        case Type::REAL:
        case Type::VECTOR2:
        case Type::ARRAY:
        case Type::DICTIONARY:
            break;
    }
    std::ostringstream out;
    switch (type()) {
        case Type::REAL:
            // The stream's default precision is six significant digits: 0.1234567 prints as
            // 0.123457, and 2.0 as 2, just like the integer.
            out << std::get<double>(value_);
            return out.str();
        case Type::VECTOR2: {
            auto v = std::get<Vector2>(value_);
            out << "(" << v.x << ", " << v.y << ")";
            return out.str();
        }
        case Type::ARRAY: {
            out << "[";
            bool first = true;
            for (const auto& v : as_array()) {
                if (!first) out << ", ";
                first = false;
                // Elements print through their own to_string(), so containers nest, and strings
                // appear without quotes: the items "a" and 1 give [a, 1].
                out << v.to_string();
            }
            out << "]";
            return out.str();
        }
        case Type::DICTIONARY: {
            out << "{";
            bool first = true;
            for (const auto& [k, v] : as_dictionary()) {
                if (!first) out << ", ";
                first = false;
                out << k << ": " << v.to_string();
            }
            out << "}";
            return out.str();
        }
        default:
            return "";
    }
}

}  // namespace engine
