/*
 * Passes the running executable's path on when turning on; success is silent, and only a returned
 * message reaches the user.
 */
#include "shell/app/StartAtLogin.h"

#include <cstdio>

#include <QCoreApplication>

#include "shell/view/Warning.h"

namespace whiskora {

void StartAtLogin::set(bool on) const {
    const auto failure = on ? autostart_.turnOn(QCoreApplication::applicationFilePath()) : autostart_.turnOff();
    if (!failure) return;
    std::fprintf(stderr, "%s\n", qPrintable(*failure));
    showWarning("Start at Login", *failure);
}

}  // namespace whiskora
