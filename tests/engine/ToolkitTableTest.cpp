/*
 * Looks up each name in the toolkit's component table in the template registry and checks that the
 * type found carries that same name.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/Templates.h"
#include "engine/ui/Toolkit.h"

namespace {

class ToolkitTable : public ::testing::Test, public enginetest::EngineFixture {};

// Every row of the engine's component table is registered once, under its own name.
TEST_F(ToolkitTable, EveryComponentOfTheTableIsRegisteredUnderItsName) {
    const auto& names = engine::ToolkitComponentNames();
    ASSERT_GE(names.size(), 19u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
        << "a name twice in the table";
    for (const std::string& name : names) {
        const engine::Templates::ComponentType* type = engine::Templates::FindType(name);
        // Stops the test here on a missing type, since the next line reads through the pointer.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_EQ(type->name, name);
    }
}

}  // namespace
