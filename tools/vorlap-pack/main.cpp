// vorlap-pack SRC OUT: turns a source tree into a package the game reads.

#include "tools/vorlap-pack/Packer.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vorlap-pack SRC OUT\n"
                     "  Packs the source folder SRC into the package folder OUT: scripts, property lists,\n"
                     "  tile maps and XML data are compressed and enciphered, PNG images get an enciphered\n"
                     "  prefix, other files are copied. OUT is replaced only when every file succeeded.\n";
        return 2;
    }
    vorlap_pack::Packer packer(std::cout);
    std::string error;
    if (!packer.pack(argv[1], argv[2], error)) {
        std::cout.flush();
        std::cerr << "vorlap-pack: " << error << "; no package written\n";
        return 1;
    }
    return 0;
}
