// The list fills over the fixture framework: what is listed, in which
// order, with which icon, and what is left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "completion/completion_simulator.h"
#include "completion/fixture_framework.h"
#include "completion/list_fills.h"
#include "completion/memory_list_box.h"
#include "support/information_builder.h"

namespace morvane::completion {
namespace {

// "Name ICON" per entry, in list order.
std::vector<std::string> Listed(const MemoryListBox& listBox) {
  std::vector<std::string> listed;
  for (const MemoryListBox::Entry& entry : listBox.Entries()) {
    const auto* icon = static_cast<const std::int32_t*>(entry.data);
    listed.push_back(entry.text + " " + std::string(IconResourceName(icon ? *icon : objinfo::kNoIcon)));
  }
  return listed;
}

using Names = std::vector<std::string>;

class ListFillsTest : public ::testing::Test {
 protected:
  objinfo::InformationLists lists_ = test_support::FixtureFramework();
  MemoryListBox listBox_;
  ListFills fills_{lists_, listBox_};
};

TEST_F(ListFillsTest, NameFillsMatchThePrefixIgnoringCaseAndListEachNameOnce) {
  EXPECT_EQ(fills_.FillObjectList(""), 7u);
  EXPECT_EQ(Listed(listBox_), (Names{"Primer ICON_OBJECT", "Figure ICON_OBJECT", "Point ICON_OBJECT",
                                     "Polygon ICON_OBJECT", "Ring ICON_OBJECT", "Loop ICON_OBJECT",
                                     "Orphan ICON_OBJECT"}));
  // The second Point is not listed again; its record stays as it was.
  EXPECT_EQ(listBox_.Entries()[2].data, lists_.FindObjectInfo("Point"));

  EXPECT_EQ(fills_.FillObjectList("po"), 2u);
  EXPECT_EQ(Listed(listBox_), (Names{"Point ICON_OBJECT", "Polygon ICON_OBJECT"}));
  EXPECT_EQ(fills_.FillObjectList("POINT"), 1u);
  EXPECT_EQ(fills_.FillObjectList("Points"), 0u);
  EXPECT_TRUE(listBox_.Entries().empty());

  EXPECT_EQ(fills_.FillInterfaceList("i"), 3u);
  EXPECT_EQ(Listed(listBox_), (Names{"IUnknown ICON_INTERFACE", "IShape ICON_INTERFACE", "ISelf ICON_INTERFACE"}));
}

TEST_F(ListFillsTest, MembersOfTheObjectComeFirstThenThoseOfEachAncestor) {
  struct Row {
    const char* text;
    Names listed;
  };
  const Row rows[] = {
      // Owner Point's own members (Legacy belongs to the second Point's
      // file but has the owner name Point), then Figure's, then Primer's;
      // a name listed once is not listed again, whatever its letter case.
      {"Point.",
       {"Init ICON_RM", "Show ICON_SM", "draw ICON_RM", "Legacy ICON_SM", "Move ICON_DM_INHER", "Hide ICON_SM_INHER",
        "Done ICON_DM_INHER", "Copy ICON_IM_INHER"}},
      {"Figure.", {"Init ICON_RM", "Draw ICON_DM", "Move ICON_DM", "Hide ICON_SM", "Done ICON_DM_INHER",
                   "Copy ICON_IM_INHER"}},
      {"Point.d", {"draw ICON_RM", "Done ICON_DM_INHER"}},
      {"Point.MO", {"Move ICON_DM_INHER"}},
      {"Polygon.", {"AddVertex ICON_SM", "Init ICON_RM_INHER", "Draw ICON_DM_INHER", "Move ICON_DM_INHER",
                    "Hide ICON_SM_INHER", "Done ICON_DM_INHER", "Copy ICON_IM_INHER"}},
      // A cycle ends the walk; a method of an unknown kind has no icon.
      {"Ring.", {"Spin ICON_SM", "Turn ICON_DM_INHER", "Odd -"}},
      {"Loop.", {"Turn ICON_DM", "Odd -", "Spin ICON_SM_INHER"}},
      // An ancestor that is not defined ends it; so does an unknown owner.
      {"Orphan.", {"Lonely ICON_SM"}},
      {"Missing.", {}},
      {"Nobody.Init", {}},
      // The owner compares with letter case.
      {"point.", {}},
      // No dot: nothing.
      {"Point", {}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(fills_.FillObjectMethodList(row.text), row.listed.size()) << row.text;
    EXPECT_EQ(Listed(listBox_), row.listed) << row.text;
  }
}

TEST_F(ListFillsTest, VariablesAndInterfaceMethodsWalkTheirAncestorsToo) {
  EXPECT_EQ(fills_.FillVariableList("Point."), 4u);
  EXPECT_EQ(Listed(listBox_), (Names{"X ICON_VAR", "Y ICON_VAR", "dColor ICON_VAR_REDEF", "dFlags ICON_VAR_INHER"}));
  EXPECT_EQ(fills_.FillVariableList("Figure."), 2u);
  EXPECT_EQ(Listed(listBox_), (Names{"dColor ICON_VAR", "dFlags ICON_VAR_REDEF"}));
  EXPECT_EQ(fills_.FillVariableList("Point.dc"), 1u);

  EXPECT_EQ(fills_.FillInterfaceMethodList("IShape."), 4u);
  EXPECT_EQ(Listed(listBox_), (Names{"Area ICON_IM", "QueryInterface ICON_IM_INHER", "AddRef ICON_IM_INHER",
                                     "Release ICON_IM_INHER"}));
  EXPECT_EQ(fills_.FillInterfaceMethodList("ISelf."), 1u);
  EXPECT_EQ(Listed(listBox_), (Names{"Reflect ICON_IM"}));
  // Interfaces are looked up among the interfaces, objects among objects.
  EXPECT_EQ(fills_.FillInterfaceMethodList("Point."), 0u);
}

TEST_F(ListFillsTest, TheIconIsRewrittenByEachFill) {
  fills_.FillObjectMethodList("Figure.Dr");
  const auto* record = static_cast<const objinfo::MethodInfo*>(listBox_.Entries().at(0).data);
  EXPECT_EQ(record->IconIndex, objinfo::icon_index::kDynamicMethod);
  fills_.FillObjectMethodList("Polygon.Dr");
  EXPECT_EQ(listBox_.Entries().at(0).data, record);
  EXPECT_EQ(record->IconIndex, objinfo::icon_index::kInheritedDynamicMethod);
}

TEST_F(ListFillsTest, AnEntryTheListBoxRefusesIsSkippedAndNotCounted) {
  listBox_.SetCapacity(2);
  EXPECT_EQ(fills_.FillObjectMethodList("Point."), 2u);
  EXPECT_EQ(Listed(listBox_), (Names{"Init ICON_RM", "Show ICON_SM"}));
  EXPECT_EQ(fills_.FillObjectList(""), 2u);
}

TEST(ListFillsEdgeTest, MissingListsAndNamelessRecordsListNothing) {
  objinfo::InformationLists lists = test_support::InformationBuilder()
                                        .Object("Point")
                                        .Object(nullptr, "Point")
                                        .Method("Point", nullptr, 1)
                                        .Method(nullptr, "Orphaned", 1)
                                        .Method("Point", "Init", 1)
                                        .Take();
  MemoryListBox listBox;
  ListFills fills(lists, listBox);
  EXPECT_EQ(fills.FillObjectList(""), 1u);
  EXPECT_EQ(fills.FillObjectMethodList("Point."), 1u);
  // A record without owner name belongs to the owner with the empty name.
  EXPECT_EQ(fills.FillObjectMethodList(".Orph"), 1u);

  lists.Methods.reset();
  lists.Objects.reset();
  EXPECT_EQ(fills.FillObjectMethodList("Point."), 0u);
  EXPECT_EQ(fills.FillObjectList(""), 0u);
  EXPECT_EQ(listBox.Count(), 0);
}

TEST(ListFillsEdgeTest, ADeepChainListsEachLevelInOrderWithInheritedIcons) {
  test_support::InformationBuilder builder;
  constexpr int kDepth = 60;
  std::vector<std::string> names;
  for (int level = 0; level < kDepth; ++level) names.push_back("Level" + std::to_string(level));
  // Declared root first; each level defines its own method and redefines Init.
  for (int level = 0; level < kDepth; ++level) {
    builder.Object(names[level].c_str(), level == 0 ? nullptr : names[level - 1].c_str());
    const std::string method = std::string("M").append(std::to_string(level));
    builder.Method(names[level].c_str(), method.c_str(), 2);
    builder.Method(names[level].c_str(), "Init", level == 0 ? 1 : 4);
  }
  objinfo::InformationLists lists = builder.Take();
  MemoryListBox listBox;
  ListFills fills(lists, listBox);
  EXPECT_EQ(fills.FillObjectMethodList(names.back() + "."), static_cast<std::uint32_t>(kDepth + 1));
  const Names listed = Listed(listBox);
  EXPECT_EQ(listed[0], "M59 ICON_DM");
  EXPECT_EQ(listed[1], "Init ICON_RM");
  EXPECT_EQ(listed[2], "M58 ICON_DM_INHER");
  EXPECT_EQ(listed.back(), "M0 ICON_DM_INHER");
}

}  // namespace
}  // namespace morvane::completion
