// InformationBuilder: object-information lists made in code, for tests, the
// fuzz target and the benchmark.
//
//   auto lists = InformationBuilder()
//       .File("Point.inc")
//       .Object("Point", "Figure")
//       .Method("Point", "Init", 4, "POINTER")
//       .Take();
//
// Records refer to the file named last (one is made when none was named).
// A null text stands for a null field.
#pragma once

#include <cstdint>

#include "objinfo/information_lists.h"

namespace morvane::test_support {

class InformationBuilder {
 public:
  explicit InformationBuilder(ObjectBase* owner = nullptr);

  InformationBuilder& File(const char* path, std::uint64_t lastWriteTime = 0);
  InformationBuilder& Object(const char* name, const char* ancestor = nullptr);
  InformationBuilder& Method(const char* owner, const char* name, std::uint32_t kind, const char* arguments = nullptr);
  InformationBuilder& Variable(const char* owner, const char* name, std::uint32_t kind,
                               const char* definition = nullptr);
  InformationBuilder& Interface(const char* name, const char* ancestor = nullptr);
  InformationBuilder& InterfaceMethod(const char* owner, const char* name, const char* arguments = nullptr);

  objinfo::InformationLists Take() { return std::move(lists_); }
  objinfo::InformationLists& Lists() { return lists_; }

 private:
  objinfo::FileInfo* CurrentFile();

  objinfo::InformationLists lists_;
  objinfo::FileInfo* file_ = nullptr;
};

}  // namespace morvane::test_support
