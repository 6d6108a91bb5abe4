#include "engine/core/variant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/dictionary.h"
#include "engine/core/json_variant.h"
#include "engine/core/node.h"

namespace engine {
namespace {

TEST(Dictionary, AbsentKeyIsDistinctFromStoredNil) {
    Dictionary d;
    d.set("nil_value", Variant());
    EXPECT_TRUE(d.has("nil_value"));
    EXPECT_FALSE(d.has("missing"));
    EXPECT_TRUE(d.get("nil_value", 5).is_nil());
    EXPECT_EQ(d.get("missing", 5).as_int(), 5);
}

TEST(Dictionary, KeepsInsertionOrderThroughErase) {
    Dictionary d{{"c", 1}, {"a", 2}, {"b", 3}};
    d.erase("a");
    d.set("a", 4);
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(d.get("b").as_int(), 3);
}

// Small maps walk their entries, larger ones keep an index: every size, growing past the
// boundary and shrinking back under it, must find the same keys in the same order.
TEST(Dictionary, FindsEveryKeyInOrderOnEitherSideOfTheIndexedSize) {
    constexpr size_t SMALL = Dictionary::SMALL_SIZE;
    // "k1" is a prefix of "k10"; the long key does not fit a short string's own storage.
    auto key = [](size_t i) {
        return i == 3 ? std::string("a_key_far_longer_than_fifteen_characters")
                      : "k" + std::to_string(i);
    };
    for (const size_t size : {size_t{1}, SMALL - 1, SMALL, SMALL + 1, 3 * SMALL}) {
        Dictionary d;
        std::vector<std::string> order;
        for (size_t i = 0; i < size; ++i) {
            d.set(key(i), static_cast<int64_t>(i));
            order.push_back(key(i));
        }
        d.set(key(0), Variant());  // replaced in place: nil, and still first
        ASSERT_EQ(d.size(), size);
        EXPECT_EQ(d.keys(), order) << size;
        EXPECT_TRUE(d.has(key(0)) && d.get(key(0), 7).is_nil()) << size;
        for (size_t i = 1; i < size; ++i) EXPECT_EQ(d.get(key(i)).as_int(-1), int64_t(i)) << size;
        EXPECT_FALSE(d.has("k")) << size;
        EXPECT_EQ(d.get(key(size), 7).as_int(), 7) << size;

        const Dictionary copy = d.duplicate(true);
        EXPECT_TRUE(copy == d) << size;
        d.set("added", true);
        EXPECT_FALSE(copy.has("added")) << size;
        EXPECT_FALSE(copy == d) << size;

        // Erasing from the front shrinks the map back under the boundary one key at a time.
        for (size_t gone = 0; gone < size; ++gone) {
            ASSERT_TRUE(d.erase(key(gone)));
            EXPECT_FALSE(d.has(key(gone)));
            EXPECT_FALSE(d.erase(key(gone)));
            for (size_t i = gone + 1; i < size; ++i)
                ASSERT_EQ(d.get(key(i)).as_int(-1), int64_t(i)) << size << " after " << gone;
            EXPECT_TRUE(d.has("added"));
        }
        EXPECT_EQ(d.keys(), std::vector<std::string>{"added"}) << size;
    }
}

TEST(Dictionary, EqualMapsMayHoldTheirKeysInAnotherOrder) {
    Dictionary forward, backward;
    for (int i = 0; i < 40; ++i) {
        forward.set("k" + std::to_string(i), i);
        backward.set("k" + std::to_string(39 - i), 39 - i);
    }
    EXPECT_TRUE(forward == backward);
    backward.set("k5", Variant());
    EXPECT_FALSE(forward == backward);
}

TEST(Dictionary, CopiesShareAndDeepDuplicateCopiesContainersButSharesObjects) {
    Node node("n");
    Dictionary inner{{"x", 1}};
    Dictionary d{{"inner", inner}, {"list", Array{1, 2}}, {"node", &node}};

    Dictionary alias = d;
    alias.set("added", true);
    EXPECT_TRUE(d.has("added"));  // plain copies refer to the same map

    Dictionary shallow = d.duplicate(false);
    Dictionary deep = d.duplicate(true);
    inner.set("x", 99);
    d.get("list").as_array().push_back(3);

    EXPECT_EQ(shallow.get("inner").as_dictionary().get("x").as_int(), 99);
    EXPECT_EQ(deep.get("inner").as_dictionary().get("x").as_int(), 1);
    EXPECT_EQ(deep.get("list").as_array().size(), 2u);
    EXPECT_EQ(deep.get("node").as_object<Node>(), &node);
}

TEST(Variant, ReadersFallBackOnWrongTypesAndConvertNumbers) {
    EXPECT_EQ(Variant("text").as_int(7), 7);
    EXPECT_EQ(Variant(3.9).as_int(), 3);
    EXPECT_DOUBLE_EQ(Variant(4).as_real(), 4.0);
    EXPECT_EQ(Variant(1).as_bool(true), true);  // an int is not a bool
    EXPECT_EQ(Variant(5).as_string("none"), "none");
    EXPECT_TRUE(Variant(2) == Variant(2.0));
    EXPECT_FALSE(Variant("2") == Variant(2));
}

// Arrays and dictionaries nested far deeper than the stack holds once died by recursion, one
// destructor inside the other. They die one level at a time now, and what others still hold
// survives them.
TEST(Variant, ValuesNestedHundredsOfThousandsDeepDieAndSpareWhatIsShared) {
    constexpr int DEPTH = 100000;
    Array shared{1, 2};
    Dictionary shared_entry{{"kept", 3}};
    {
        Variant nested;
        for (int level = 0; level < DEPTH; ++level) {
            if (level % 2 == 0) {
                Array array{Variant(std::move(nested))};
                if (level % 1000 == 0) array.push_back(shared);
                nested = Variant(array);
            } else {
                Dictionary dictionary{{"inner", Variant(std::move(nested))}};
                if (level % 1001 == 0) dictionary.set("shared", shared_entry);
                nested = Variant(dictionary);
            }
        }
        Array outer{nested, nested};  // one value held twice
    }
    EXPECT_EQ(shared, (Array{1, 2}));
    EXPECT_EQ(shared.data().use_count(), 1);
    EXPECT_EQ(shared_entry.get("kept").as_int(), 3);
    EXPECT_EQ(shared_entry.data().use_count(), 1);
}

TEST(Variant, ObjectHandleReadsNullAfterTheObjectDies) {
    auto node = std::make_unique<Node>("n");
    Variant v(node.get());
    EXPECT_EQ(v.as_object<Node>(), node.get());
    node.reset();
    EXPECT_EQ(v.as_object<Node>(), nullptr);
    EXPECT_FALSE(v.truthy());
}

TEST(JsonVariant, ConvertsTypesAndKeepsKeyOrder) {
    auto json =
        nlohmann::ordered_json::parse(R"({"z": 1, "a": [true, 2.5, "s", null], "m": {"k": -3}})");
    Dictionary d = variant_from_json(json).as_dictionary();
    EXPECT_EQ(d.keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_EQ(d.get("z").type(), Variant::Type::INT);
    Array a = d.get("a").as_array();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_TRUE(a[0].as_bool());
    EXPECT_EQ(a[1].type(), Variant::Type::REAL);
    EXPECT_EQ(a[2].as_string(), "s");
    EXPECT_TRUE(a[3].is_nil());
    EXPECT_EQ(d.get("m").as_dictionary().get("k").as_int(), -3);
    EXPECT_EQ(variant_to_json(Variant(d)), json);
}

}  // namespace
}  // namespace engine
