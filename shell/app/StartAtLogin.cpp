#include "shell/app/StartAtLogin.h"

#include <cstdio>

#include <QCoreApplication>
#include <QMessageBox>

namespace whiskora {

void StartAtLogin::set(bool on) const {
    const auto failure = on ? autostart_.turnOn(QCoreApplication::applicationFilePath()) : autostart_.turnOff();
    if (!failure) return;
    std::fprintf(stderr, "%s\n", qPrintable(*failure));
    // Not modal: the cat goes on living while the message is read.
    auto* box = new QMessageBox(QMessageBox::Warning, "Start at Login", *failure, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

}  // namespace whiskora
