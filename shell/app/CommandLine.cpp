#include "shell/app/CommandLine.h"

#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "integration/AppIdentity.h"

namespace whiskora {

namespace {

constexpr int kUsageError = 2;

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::optional<int> answerCommandLine(int argc, char** argv) {
    // A core application only, gone before the desktop one exists: it needs no display, and it
    // lets the usage line name the program as it was called.
    QCoreApplication commandLine(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(qt(appSummary) + '.');
    const QCommandLineOption help({"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version({"v", "version"}, "Show the version and exit.");
    parser.addOption(help);
    parser.addOption(version);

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
