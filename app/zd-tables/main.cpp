/*
 * Passes the command line, without the program name, to RunTableTool and returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/zd-tables/TableTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return Fenn::Tools::RunTableTool(arguments, std::cout, std::cerr);
}
