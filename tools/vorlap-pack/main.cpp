// vorlap-pack SRC OUT: turns a source tree into a package the game reads.

#include "tools/vorlap-pack/Packer.h"

#include <cstring>
#include <exception>
#include <iostream>

namespace {

const char* const kUsage = "usage: vorlap-pack SRC OUT\n"
                           "  Packs the source folder SRC into the package folder OUT: scripts, property lists,\n"
                           "  tile maps and XML data are compressed and enciphered, PNG images get an enciphered\n"
                           "  prefix, other files are copied. OUT is replaced only when every file succeeded.\n";

} // namespace

int main(int argc, char** argv) {
    // Asked for, the usage is the answer; given after a wrong call, it says what went wrong.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << kUsage;
        return 0;
    }
    if (argc != 3) {
        std::cerr << kUsage;
        return 2;
    }
    vorlap_pack::Packer packer(std::cout);
    std::string error;
    bool packed = false;
    try {
        packed = packer.pack(argv[1], argv[2], error);
    } catch (const std::exception& e) {
        // Setting out failed in a way the packer does not foresee (out of memory, say).
        error = e.what();
    }
    if (!packed) {
        std::cout.flush();
        std::cerr << "vorlap-pack: " << error << "; no package written\n";
        return 1;
    }
    return 0;
}
