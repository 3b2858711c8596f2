#include <cstdio>
#include <cstring>

// The level generator on the command line. Generation itself arrives with the generator.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::puts("usage: tessel-gen [--help]\nGenerates levels from level identifiers.");
            return 0;
        }
        std::fprintf(stderr, "tessel-gen: unknown option '%s'\nusage: tessel-gen [--help]\n", argv[i]);
        return 2;
    }
    std::fputs("tessel-gen: the level generator is not built yet\n", stderr);
    return 0;
}
