#pragma once
// Opening a resource from its icon: documents and programs through a temporary copy
// and the launcher, web links in the browser, lab links to their lab, pictures, audio,
// video, web pages and every quiz kind in its player window through the kind
// registry, zipped projects unpacked; and, from the editors, a quiz in its creator.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace zant::kit {
class KindRegistry;
}

namespace zant::shell {

class ResourceIcon;

// What the main window tells the opener at each opening.
struct OpenerContext {
    QWidget *mainWindow = nullptr;
    QString DirResPgZT, DirResCmZTP, DirResCmZTE, DirTempE;
    bool teacher = true;
    bool defaultVideoPlayer = false; // "Default VideoPlayer" chosen in the settings
    bool defaultAudioPlayer = false;
    bool marginEditing = false;      // the margin editing banner is shown
    std::function<void()> closeSummary; // hides the resource summary before a creator opens
};

// The extension of a file part with its dot (".pdf"), empty without one.
QString dottedExtension(const QString &filePart);

class ResourceOpener {
public:
    ResourceOpener(zant::kit::KindRegistry &registry, std::function<OpenerContext()> context);

    // The pending program parameter: set by a program opened with a parameter, never
    // cleared, passed to documents opened from a page.
    QString parm;

    // On-page double click (h: the icon's file part).
    void ptgDbClick(const QString &h, QObject *sender);
    // Margin double click: name (the file part), its full path, the line prefix
    // ("p" + page + "\"). Returns the line selected in margin editing mode (empty when
    // something was opened or nothing matched).
    QString MDB(const QString &name, const QString &path, const QString &prefix, QObject *sender);
    // The creator of a quiz file (exact extension); the window, or nullptr.
    QWidget *openInCreator(const QString &folder, const QString &file, QObject *sender);

    // Copies a file to DirTempE as "tempf" + its extension (overwriting) and opens the
    // copy with its default program; false when the copy could not be made (a
    // DirTempE that is a link is refused with a message: no copy goes through it).
    bool openCopy(const QString &path);
    // Unpacks a zipped project into "TempoZip" (emptied first) and opens the last file
    // listed there whose extension is projectExt, or the folder when there is none.
    // A zip that is refused or damaged, or a "TempoZip" that is a link (in any
    // spelling), opens nothing: a message on parent says why.
    void openProject(const QString &path, const QString &projectExt, QWidget *parent);

    // How many attempts a temporary copy gets before the opener gives up.
    static constexpr int kCopyAttempts = 5;

private:
    bool copyToTemp(const QString &from, const QString &to, bool overwrite) const;
    bool openDocumentCopy(const QString &path, const QString &ext, const OpenerContext &c);
    QWidget *openPlayer(const QString &ext, const QString &file, bool fromMargin, QObject *sender,
                        const OpenerContext &c);

    zant::kit::KindRegistry &m_registry;
    std::function<OpenerContext()> m_context;
};

} // namespace zant::shell
