#include "shell/app/CommandLine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "diary/HistoryFile.h"
#include "diary/LocalTime.h"
#include "diary/StatsCommand.h"
#include "integration/AppIdentity.h"

namespace whiskora {

namespace {

constexpr int kUsageError = 2;

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv) {
    // The history needs no Qt at all, and may be asked for while the cat runs.
    const std::vector<std::string> words(argv + std::min(argc, 1), argv + argc);
    if (asksForStats(words)) {
        return runStatsCommand(words, historyFilePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                               localDate(std::chrono::system_clock::now()), std::cout, std::cerr);
    }

    // A core application only, gone before the desktop one exists: it needs no display, and it
    // lets the usage line name the program as it was called.
    QCoreApplication commandLine(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(qt(appSummary) + '.');
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    // Only for the help text: --stats is answered above, before Qt reads the words.
    const QCommandLineOption stats("stats", "Print the diary of the last days and exit: whiskora --stats [--days N] "
                                            "[--json | --csv], N from 1 to 400, 7 if not given.");
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(stats);

    QString error;
    if (!parser.parse(QCoreApplication::arguments())) {
        error = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        error = QString("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    }
    if (!error.isEmpty()) {
        std::fprintf(stderr, "whiskora: %s\n%s", qPrintable(error), qPrintable(parser.helpText()));
        return kUsageError;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("whiskora %s\n", qPrintable(qt(appVersion)));
        return 0;
    }
    return std::nullopt;
}

}  // namespace whiskora
