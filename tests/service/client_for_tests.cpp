// Connects to the input service as the program does and prints what it is told: "welcomed", or
// the lines the program would print. Exit status 0 when welcomed, 3 when not. With --hold, opens
// COUNT connections and keeps them until the service has closed every one.
// Usage: client_for_tests SOCKET [--hold COUNT]
#include <iostream>
#include <memory>
#include <poll.h>
#include <string>
#include <string_view>
#include <vector>

#include "backends/service/ServiceInputSource.h"

int main(int argc, char** argv) {
    const bool hold = argc == 4 && std::string_view(argv[2]) == "--hold";
    if (argc != 2 && !hold) {
        std::cerr << "usage: client_for_tests SOCKET [--hold COUNT]\n";
        return 2;
    }
    const int count = hold ? std::stoi(argv[3]) : 1;
    std::vector<std::unique_ptr<whiskora::ServiceInputSource>> sources;
    for (int i = 0; i < count; ++i) {
        sources.push_back(
            whiskora::ServiceInputSource::open(argv[1], [](std::string_view line) { std::cout << line << std::endl; }));
        if (!sources.back()) return 3;
    }
    std::cout << "welcomed" << std::endl;
    if (!hold) return 0;
    for (;;) {
        std::vector<pollfd> ready;
        for (const auto& source : sources) {
            if (source->isConnected()) ready.push_back({source->watchFd(), POLLIN, 0});
        }
        if (ready.empty()) return 0;
        poll(ready.data(), ready.size(), -1);
        for (const auto& source : sources) source->processPendingEvents();
    }
}
