#pragma once
// A teacher's session on a fresh demo workspace, as the main window tests start one
// for each test function: the workspace made and made current, a recording launcher,
// the start form's "Start Prof" pressed; stop() ends it and removes the workspace.

#include "shell/app/startup.h"
#include "shell/mainform/tmainform.h"
#include "shell/start/demoworkspace.h"
#include "shell/start/tfp.h"
#include "shared/core/launcher.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace zant::shell::test {

class DemoSession {
public:
    // Callers follow it with: if (QTest::currentTestFailed()) return;
    // samplesDir: files placed as resources on the pages (makeDemoWorkspace).
    void start(int spreads, const QString &samplesDir = QString())
    {
        m_oldCwd = QDir::currentPath();
        m_dir = std::make_unique<QTemporaryDir>();
        makeDemoWorkspace(m_dir->path(), spreads, samplesDir);
        QDir::setCurrent(m_dir->path());
        auto l = std::make_unique<zant::RecordingLauncher>();
        m_launcher = l.get();
        zant::setLauncher(std::move(l));
        startUp(Edition::Teacher);
        FP->Button1->click();
        QTRY_VERIFY(MainForm->isVisible());
    }
    void stop()
    {
        shutDown();
        zant::setLauncher(nullptr);
        QDir::setCurrent(m_oldCwd);
        m_dir.reset();
    }
    QString file(const QString &rel) const { return m_dir->filePath(rel); }
    // The recording launcher installed for the session.
    zant::RecordingLauncher *launcher() const { return m_launcher; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
    zant::RecordingLauncher *m_launcher = nullptr;
};

} // namespace zant::shell::test
