// The refill filter in front of a list box in memory: every refill must
// leave the list box exactly as the same refill passed on unfiltered would,
// and only refills that change the entries may reach it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "completion/memory_list_box.h"
#include "completion/refill_filter.h"

namespace morvane::completion {
namespace {

// A record as the list box sees it: its IconIndex first.
struct Record {
  std::int32_t icon = 0;
};

struct Listed {
  const char* text;
  int record;  // index into the records
};
using Fill = std::vector<Listed>;

class RefillFilterTest : public ::testing::Test {
 protected:
  // One refill, as the engine makes it (Reset, then each entry with its
  // record, a duplicate asked of the list box first), into both list boxes;
  // then the list is shown.  Answers of the exact searches must agree.
  void Refill(const Fill& fill) {
    for (CompletionListBox* box : {static_cast<CompletionListBox*>(&plain_), static_cast<CompletionListBox*>(&filter_)}) {
      box->Reset();
      box->Reset();  // the engine's, then the fill's own
      for (const Listed& entry : fill) {
        const std::int32_t index = box->AddString(entry.text);
        if (index != CompletionListBox::kError) box->SetItemData(index, &records_[entry.record]);
      }
    }
    for (const Listed& entry : fill) {
      EXPECT_EQ(filter_.FindStringExact(entry.text), plain_.FindStringExact(entry.text)) << entry.text;
    }
    plain_.ShowAtCaret();
    filter_.ShowAtCaret();
  }

  // The two list boxes hold the same entries, records and selection.
  void ExpectTheSame() {
    ASSERT_EQ(behind_.Entries().size(), plain_.Entries().size());
    for (std::size_t i = 0; i < plain_.Entries().size(); ++i) {
      EXPECT_EQ(behind_.Entries()[i].text, plain_.Entries()[i].text) << i;
      EXPECT_EQ(behind_.Entries()[i].data, plain_.Entries()[i].data) << i;
    }
    EXPECT_EQ(behind_.Selection(), plain_.Selection());
    EXPECT_EQ(behind_.CaretIndex(), plain_.CaretIndex());
  }

  Record records_[8];
  MemoryListBox plain_;
  MemoryListBox behind_;  // the list box behind the filter
  RefillFilter filter_{behind_};
};

const Fill kThree = {{"Init", 0}, {"Draw", 1}, {"Move", 2}};

TEST_F(RefillFilterTest, ARefillThatRepeatsTheEntriesReachesNothing) {
  Refill(kThree);
  ExpectTheSame();
  const std::uint32_t resets = behind_.ResetCount();
  Refill(kThree);
  ExpectTheSame();
  EXPECT_EQ(behind_.ResetCount(), resets);
  EXPECT_EQ(behind_.RepaintCount(), 0u) << "no icon changed";
  // A changed icon repaints the entries, and resets nothing.
  records_[1].icon = 7;
  Refill(kThree);
  EXPECT_EQ(behind_.ResetCount(), resets);
  EXPECT_EQ(behind_.RepaintCount(), 1u);
  Refill(kThree);
  EXPECT_EQ(behind_.RepaintCount(), 1u);
}

TEST_F(RefillFilterTest, ARefillThatChangesTheEntriesIsPassedOnWhole) {
  struct Row {
    const char* what;
    Fill next;
  };
  const Row rows[] = {
      {"fewer", {{"Init", 0}, {"Draw", 1}}},
      {"none", {}},
      {"more", {{"Init", 0}, {"Draw", 1}, {"Move", 2}, {"Hide", 3}}},
      {"another text", {{"Init", 0}, {"Copy", 4}, {"Move", 2}}},
      {"another order", {{"Draw", 1}, {"Init", 0}, {"Move", 2}}},
      {"a name twice in other letter case", {{"Init", 0}, {"init", 5}, {"Draw", 1}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Refill(kThree);
    const std::uint32_t resets = behind_.ResetCount();
    Refill(row.next);
    ExpectTheSame();
    EXPECT_GT(behind_.ResetCount(), resets);
    Refill(kThree);
    ExpectTheSame();
  }
}

TEST_F(RefillFilterTest, AnotherRecordUnderTheSameNameIsSetWithoutARefill) {
  Refill(kThree);
  const std::uint32_t resets = behind_.ResetCount();
  Refill({{"Init", 0}, {"Draw", 6}, {"Move", 2}});
  ExpectTheSame();
  EXPECT_EQ(behind_.ResetCount(), resets);
}

TEST_F(RefillFilterTest, AListBoxNoLongerAsTheLastRefillLeftItIsRefilled) {
  struct Row {
    const char* what;
    void (*change)(MemoryListBox& box, Record* records);
  };
  const Row rows[] = {
      {"the first entry selected", [](MemoryListBox& box, Record*) { box.SetSelection(0); }},
      {"moved from and back", [](MemoryListBox& box, Record*) {
         box.SetSelection(2);
         box.SetSelection(CompletionListBox::kError);
       }},
      {"another hand's entries, as many",
       [](MemoryListBox& box, Record* records) {
         box.Reset();
         for (const char* text : {"Init", "Draw", "Move"}) box.SetItemData(box.AddString(text), &records[7]);
       }},
      {"an entry more", [](MemoryListBox& box, Record*) { box.AddString("Extra"); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Refill(kThree);
    row.change(plain_, records_);
    row.change(behind_, records_);
    const std::uint32_t resets = behind_.ResetCount();
    Refill(kThree);
    ExpectTheSame();
    EXPECT_GT(behind_.ResetCount(), resets);
  }
}

TEST_F(RefillFilterTest, WhileEntriesAreHeldBackTheSearchSeesOnlyThose) {
  Refill(kThree);
  filter_.Reset();
  filter_.SetItemData(filter_.AddString("Init"), &records_[0]);
  EXPECT_EQ(filter_.FindStringExact("INIT"), 0);
  EXPECT_EQ(filter_.FindStringExact("Move"), CompletionListBox::kError) << "not listed yet in this refill";
  filter_.Hide();
  EXPECT_EQ(behind_.Entries().size(), 1u) << "the refill ended short: passed on";
}

TEST_F(RefillFilterTest, RefusedEntriesLeaveBothAlike) {
  plain_.SetCapacity(2);
  behind_.SetCapacity(2);
  Refill(kThree);
  ExpectTheSame();
  Refill(kThree);
  ExpectTheSame();
  Refill({{"Init", 0}});
  ExpectTheSame();
}

}  // namespace
}  // namespace morvane::completion
