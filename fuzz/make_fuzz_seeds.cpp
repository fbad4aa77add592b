// Writes the picture loader's test files into a folder, as the fuzzer's seeds.
#include "tools/test_pictures.h"

#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
        return 2;
    }
    for (const auto &[name, bytes] : tools::loaderTestFiles()) {
        if (!tools::writeFile(std::string(argv[1]) + "/" + name, bytes)) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            return 1;
        }
    }
    return 0;
}
