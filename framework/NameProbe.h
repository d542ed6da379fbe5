#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a file system takes for one name: a folder that folds letter case
// takes "A.png" for "a.png", one that folds more (accents, other spellings
// of one letter, short aliases of long names) takes more.
namespace NameProbe {

// For each of names, each of one file in folder: the index of the first of
// names that the file system there takes for the same name, its own index
// when none before it is. Asked of the file system itself, once for all
// the names: a hidden folder of its own, made in folder, gets a file under
// each name in turn, and a name that finds a file made under an earlier one
// is that name; all go at once, with every signal held meanwhile, so that
// nothing is left behind. A folder made in another folds as that one does.
// Names are taken as they stand where the probe cannot be made (folder is
// no folder, or may not be written), and a name that no file can have is
// only itself.
std::vector<std::size_t> firstOfSameName(const std::string& folder, const std::vector<std::string>& names);

}  // namespace NameProbe
