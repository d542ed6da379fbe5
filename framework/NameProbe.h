#pragma once

#include <string>

// What a file system takes for one name: a folder that folds letter case
// takes "A.png" for "a.png", one that folds more (accents, other spellings
// of one letter, short aliases of long names) takes more.
namespace NameProbe {

// Whether two names, each of one file in folder, would be one file there.
// Asked of the file system itself: a hidden folder of its own, made in
// folder, gets a file named a, then b is looked up beside it; both go at
// once, with every signal held meanwhile, so that nothing is left behind.
// A folder made in another folds as that one does. False when the probe
// cannot be made (folder is no folder, or may not be written), or a or b
// is no name a file can have.
bool oneName(const std::string& folder, const std::string& a, const std::string& b);

}  // namespace NameProbe
