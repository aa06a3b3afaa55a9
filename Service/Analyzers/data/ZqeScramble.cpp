// Writes a data file of the service: zqe-scramble <XML source> <scrambled output>.

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "Sp2ErrorsScramble.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: zqe-scramble <source> <output>\n";
        return 2;
    }
    std::ifstream source(argv[1], std::ios::binary);
    if (!source) {
        std::cerr << "zqe-scramble: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    for (char& c : bytes)
        c = static_cast<char>(sp2data::ScrambleByte(static_cast<unsigned char>(c)));
    std::ofstream output(argv[2], std::ios::binary | std::ios::trunc);
    output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    output.close();
    if (!output) {
        std::cerr << "zqe-scramble: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
