#include "engine/core/variant.h"

#include <gtest/gtest.h>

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
    auto json = nlohmann::ordered_json::parse(R"({"z": 1, "a": [true, 2.5, "s", null], "m": {"k": -3}})");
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
