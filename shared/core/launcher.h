#pragma once
// Opening things outside the program: documents with their default program, web
// addresses in the browser, programs with an argument list, folders. The program
// never builds a shell command line. Tests install a RecordingLauncher.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>
#include <memory>

namespace zant {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens a file with its default program. False when the file is missing or
    // nothing could open it.
    virtual bool openDocument(const QString &path) = 0;
    // Opens a web address; only the addresses isOpenableUrl accepts are opened.
    virtual bool openUrl(const QUrl &url) = 0;
    // Starts a program with arguments, without waiting. The program is resolved
    // to one absolute path (startableProgram), and that file is started.
    virtual bool startProgram(const QString &program, const QStringList &args) = 0;
    virtual bool openFolder(const QString &path) = 0;
};

// True for the web addresses the program agrees to open: http and https with a
// host, and mailto with no fields but subject, body, cc and bcc.
bool isOpenableUrl(const QUrl &url);

// The one absolute path a program name stands for: a name with a folder
// separator is taken from the current folder, a bare name is looked up on PATH.
// Empty unless that path is an executable file.
QString startableProgram(const QString &program);

// The absolute file address of a local file or folder, so that no opener takes
// a name like "-n.pdf" for an option.
QUrl localFileUrl(const QString &path);

// Opens through QDesktopServices and QProcess::startDetached.
class SystemLauncher : public Launcher {
public:
    bool openDocument(const QString &path) override;
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &args) override;
    bool openFolder(const QString &path) override;
};

// Records every request and opens nothing; the same refusals as SystemLauncher.
// Documents and folders are recorded by the absolute path their file address
// names, programs by the absolute path that would be started.
class RecordingLauncher : public Launcher {
public:
    struct Call {
        QString kind; // "document", "url", "program", "folder"
        QString target;
        QStringList args;
    };
    std::vector<Call> calls;
    // As a system where no program opens documents (no xdg-open, or it fails):
    // openDocument records the call and answers false.
    bool failDocuments = false;
    bool openDocument(const QString &path) override;
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &args) override;
    bool openFolder(const QString &path) override;
};

// The launcher in use (a SystemLauncher unless one was installed).
Launcher &launcher();
// Installs a launcher (ownership passes); nullptr restores the system one.
void setLauncher(std::unique_ptr<Launcher> l);

} // namespace zant
