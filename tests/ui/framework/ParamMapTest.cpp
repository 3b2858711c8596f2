/*
 * Checks how typed values are read back from an optional parameter map: when the caller's default
 * is used, what a stored null or empty entry gives, and which type mismatches throw.
 */
#include <gtest/gtest.h>

#include <string>

#include "ui/framework/MenuScreen.h"
#include "ui/framework/ParamMap.h"
#include "ui/framework/Popup.h"

using tessel::MenuScreen;
using tessel::Param;
using tessel::ParamMap;

namespace {

struct World {
    int id = 0;
};

TEST(ParamMap, MissingParametersKeysAndEntriesGiveTheDefault) {
    const Param none;
    const Param empty = ParamMap{};
    const Param some = ParamMap{{"level", 12}};
    EXPECT_EQ(MenuScreen::GetParam<int>(none, "level", 5), 5);
    EXPECT_EQ(MenuScreen::GetParam<int>(empty, "level", 5), 5);
    EXPECT_EQ(MenuScreen::GetParam<int>(some, "", 5), 5) << "an empty key";
    EXPECT_EQ(MenuScreen::GetParam<int>(some, "world", 5), 5);
    EXPECT_EQ(MenuScreen::GetParam<int>(some, "level", 5), 12);
    EXPECT_EQ(tessel::Popup::GetParam<int>(some, "level"), 12);
    EXPECT_EQ(MenuScreen::GetParam<std::string>(none, "name"), "") << "the type's empty value";
}

TEST(ParamMap, ValuesOfAnyTypeComeBackAsStored) {
    World world{7};
    const Param p = ParamMap{{"name", std::string("meadow")},
                             {"literal", "plain text"},
                             {"world", &world},
                             {"none", nullptr},
                             {"empty", std::any()},
                             {"flag", true}};
    EXPECT_EQ(MenuScreen::GetParam<std::string>(p, "name"), "meadow");
    // The literal went into the map without a std::string around it, yet the same std::string
    // request must read it.
    EXPECT_EQ(MenuScreen::GetParam<std::string>(p, "literal"), "plain text")
        << "a text literal reads as text";
    EXPECT_EQ(MenuScreen::GetParam<World*>(p, "world"), &world);
    EXPECT_EQ(MenuScreen::GetParam<World*>(p, "none", &world), nullptr) << "a stored none is none";
    // The default is for absent keys: an entry that exists but holds nothing gives null, not the
    // &world passed here.
    EXPECT_EQ(MenuScreen::GetParam<World*>(p, "empty", &world), nullptr);
    EXPECT_TRUE(MenuScreen::GetParam<bool>(p, "flag"));
}

TEST(ParamMap, AValueOfAnotherTypeIsAConversionError) {
    const Param p = ParamMap{{"level", 12}, {"none", nullptr}};
    EXPECT_THROW(MenuScreen::GetParam<std::string>(p, "level"), tessel::ParamTypeError);
    // Numbers are not converted either: the stored 12 is an int, so asking for a float throws.
    EXPECT_THROW(MenuScreen::GetParam<float>(p, "level"), tessel::ParamTypeError);
    // The stored nullptr reads as null through a pointer type, but for an int it throws and does
    // not fall back to the default.
    EXPECT_THROW(MenuScreen::GetParam<int>(p, "none"), tessel::ParamTypeError)
        << "none is no number";
}

TEST(ParamMap, OneEntryMapsAreMadeOnlyForAKey) {
    // An empty key gives no map at all, not a map with an empty key.
    EXPECT_FALSE(tessel::MakeParam("", 3).has_value());
    const Param p = tessel::MakeParam("level", 3);
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->size(), 1u);
    EXPECT_EQ(MenuScreen::GetParam<int>(p, "level"), 3);
}

}  // namespace
