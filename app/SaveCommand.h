#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace skyfleet {

// `skyfleet save export FILE` and `skyfleet save import FILE`, each with an
// optional --data-dir DIR: the arguments after "save". Returns the exit
// status: 0 done, 1 refused or failed (the message says which and why), 2 a
// bad command line, 5 an import into a folder another program holds.
int SaveMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

constexpr const char* SAVE_USAGE =
    "usage: skyfleet save export FILE [--data-dir DIR]   write every stored value to FILE\n"
    "       skyfleet save import FILE [--data-dir DIR]   replace the stored values by FILE's\n";

} // namespace skyfleet
