#include "shell/app/SingleInstance.h"

#include <cstdio>

#include <QLockFile>
#include <QStandardPaths>

#include "integration/InstanceLockName.h"

namespace whiskora {

SingleInstance::SingleInstance(std::string_view display) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString path = folder + '/' + QString::fromStdString(instanceLockName(display));
    if (!folder.isEmpty()) {
        lock_ = std::make_unique<QLockFile>(path);
        // The cat holds its lock for days: only a dead holder makes a lock stale, never its age.
        lock_->setStaleLockTime(0);
        if (lock_->tryLock(0)) return;
        if (lock_->error() == QLockFile::LockFailedError) {
            first_ = false;
            return;
        }
    }
    // Better a second cat than none at all.
    std::fprintf(stderr, "whiskora: cannot create the lock %s, so a second Whiskora would not be noticed\n",
                 qPrintable(path));
}

SingleInstance::~SingleInstance() = default;

}  // namespace whiskora
