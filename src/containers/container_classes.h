// Makes the container classes re-creatable from a stream: installs the
// factories of ItemList (20) and SortedStringList (22) in the class chain.
// SortedItemList (21) is abstract and has none.  The library entry point,
// the tools and the test programs call it once, after ClassChain::SetUp.
#pragma once

namespace morvane {

void DefineContainerClasses();

}  // namespace morvane
