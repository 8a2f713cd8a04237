// Connects to the input service as the program does and prints what it is told: "welcomed", or
// the lines the program would print. Exit status 0 when welcomed, 3 when not.
// Usage: client_for_tests SOCKET
#include <iostream>
#include <string_view>

#include "backends/service/ServiceInputSource.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: client_for_tests SOCKET\n";
        return 2;
    }
    const auto source =
        whiskora::ServiceInputSource::open(argv[1], [](std::string_view line) { std::cout << line << std::endl; });
    if (!source) return 3;
    std::cout << "welcomed" << std::endl;
    return 0;
}
