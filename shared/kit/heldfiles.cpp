#include "heldfiles.h"

#include "unsavedwork.h"
#include "shared/core/filecommits.h"
#include "shared/core/paths.h"
#include "shared/ui/messages.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

#include <vector>

namespace zant::kit {
namespace {

// The file as one name: found without regard to case where it exists, its links
// followed (those of its folder too when the file itself is gone).
QString sameFile(const QString &path)
{
    const QFileInfo info(resolveCase(path.trimmed()));
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    const QString folder = info.absoluteDir().canonicalPath();
    return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : QDir(folder).filePath(info.fileName());
}

// What a file holds on disk.
struct Stamp {
    bool exists = false;
    qint64 size = -1;
    QDateTime modified;
    QByteArray hash;

    static Stamp of(const QString &file)
    {
        Stamp s;
        const QFileInfo info(file);
        QFile f(file);
        if (!info.isFile() || !f.open(QIODevice::ReadOnly))
            return s;
        s.exists = true;
        s.size = info.size();
        s.modified = info.lastModified();
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(&f);
        s.hash = h.result();
        return s;
    }
    bool operator==(const Stamp &o) const
    {
        return exists == o.exists && size == o.size && modified == o.modified && hash == o.hash;
    }
};

struct Held {
    QPointer<QWidget> window;
    QString file;
    Stamp stamp;
};

std::vector<Held> &held()
{
    static std::vector<Held> all;
    return all;
}

Held *find(QWidget *window, const QString &file)
{
    for (Held &h : held())
        if (h.window == window && h.file == file)
            return &h;
    return nullptr;
}

// How the file differs from what window last loaded or saved.
enum class Change { None, Changed, Made, Deleted };

Change changeOnDisk(QWidget *window, const QString &file)
{
    const Held *h = find(window, sameFile(file));
    if (!h)
        return Change::None;
    const Stamp now = Stamp::of(h->file);
    if (now == h->stamp)
        return Change::None;
    if (!now.exists)
        return h->stamp.exists ? Change::Deleted : Change::None;
    return h->stamp.exists ? Change::Changed : Change::Made;
}

// A window in a save: from a press of one of its save buttons to the click, with the
// files the user agreed to overwrite meanwhile.
struct Saving {
    QPointer<QWidget> window;
    QStringList agreed;
};

std::vector<Saving> &saving()
{
    static std::vector<Saving> all;
    return all;
}

Saving *savingOf(QWidget *window)
{
    for (Saving &s : saving())
        if (s.window == window)
            return &s;
    return nullptr;
}

void endSave(QWidget *window)
{
    std::erase_if(saving(), [window](const Saving &s) { return s.window.isNull() || s.window == window; });
}

// The saving helper's check: the file may be written when no window it concerns (the
// windows in a save, else every open window) holds it changed on disk, or the user
// agrees.
bool mayCommitHeldFile(const QString &path)
{
    const QString file = sameFile(path);
    std::erase_if(saving(), [](const Saving &s) { return s.window.isNull(); });
    const bool anySaving = !saving().empty();
    std::vector<QPointer<QWidget>> holders;
    for (const Held &h : held())
        if (h.window && h.file == file && (anySaving ? savingOf(h.window) != nullptr : h.window->isVisible()))
            holders.push_back(h.window);
    for (const QPointer<QWidget> &w : holders) {
        const Change change = w ? changeOnDisk(w, file) : Change::None;
        if (change == Change::None || change == Change::Deleted)
            continue;
        if (const Saving *s = savingOf(w); s && s->agreed.contains(file))
            continue;
        if (!mayOverwriteHeldFile(w, file))
            return false;
        if (Saving *s = savingOf(w))
            s->agreed << file;
        return true; // one question a write
    }
    return true;
}

// Marks the window as saving from a press of a save button to its click; a press let
// go without a click ends it.
class SaveWatch : public QObject {
public:
    SaveWatch(QWidget *window, QAbstractButton *button) : QObject(button), m_window(window)
    {
        connect(button, &QAbstractButton::pressed, this, [this] {
            if (m_window && !savingOf(m_window))
                saving().push_back({m_window, {}});
        });
        connect(button, &QAbstractButton::clicked, this, [this] { endSave(m_window); });
        button->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *b = qobject_cast<QAbstractButton *>(o);
        const bool letGo = e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::KeyRelease;
        if (b && letGo && !clicksButton(b, e))
            endSave(m_window);
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void stampHeldFile(QWidget *window, const QString &file)
{
    if (!window || file.trimmed().isEmpty())
        return;
    setCommitCheck(mayCommitHeldFile);
    std::erase_if(held(), [](const Held &h) { return h.window.isNull(); });
    const QString name = sameFile(file);
    if (Held *h = find(window, name))
        h->stamp = Stamp::of(name);
    else
        held().push_back({window, name, Stamp::of(name)});
}

bool mayOverwriteHeldFile(QWidget *window, const QString &file)
{
    const Change change = changeOnDisk(window, file);
    if (change == Change::None || change == Change::Deleted)
        return true;
    const QString name = QFileInfo(file).fileName();
    const QString text = change == Change::Changed
        ? QStringLiteral("Fișierul %1 a fost modificat pe disc de altă fereastră sau de alt program după ce "
                         "l-ați încărcat sau salvat aici. Îl suprascrieți?")
              .arg(name)
        : QStringLiteral("Fișierul %1 nu exista când l-ați deschis aici; între timp a fost creat pe disc de altă "
                         "fereastră sau de alt program. Îl suprascrieți?")
              .arg(name);
    QMessageBox box(QMessageBox::Warning, window->windowTitle(), text, QMessageBox::Yes | QMessageBox::No, window);
    box.setObjectName(QStringLiteral("OverwriteChangedFileQuestion"));
    nameButtonsInRomanian(&box);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void checkSavesOverHeldFiles(QWidget *window, const QList<QAbstractButton *> &saveButtons)
{
    if (!window)
        return;
    setCommitCheck(mayCommitHeldFile);
    for (QAbstractButton *b : saveButtons)
        if (b)
            new SaveWatch(window, b);
}

QWidget *creatorHolding(const QString &file)
{
    if (file.trimmed().isEmpty())
        return nullptr;
    const QString name = sameFile(file);
    for (QWidget *w : guardedWindows()) {
        const QString held = workFileOf(w);
        if (w->isVisible() && !held.isEmpty() && sameFile(held) == name)
            return w;
    }
    return nullptr;
}

bool sameFileOnDisk(const QString &a, const QString &b)
{
    return !a.trimmed().isEmpty() && !b.trimmed().isEmpty() && sameFile(a) == sameFile(b);
}

} // namespace zant::kit
