#include "heldfiles.h"

#include "protocols.h"
#include "unsavedwork.h"
#include "shared/core/paths.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>

#include <vector>

namespace zant::kit {
namespace {

// The file as one name: found without regard to case where it exists, its links
// followed.
QString sameFile(const QString &path)
{
    const QFileInfo info(resolveCase(path.trimmed()));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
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

// True when the file is no longer what window last loaded or saved.
bool changedOnDisk(QWidget *window, const QString &file)
{
    const Held *h = find(window, sameFile(file));
    return h && !(h->stamp == Stamp::of(h->file));
}

// Asks the question of a click on the save-back before the creator's handler runs.
class OverwriteCheck : public QObject {
public:
    OverwriteCheck(QWidget *window, QAbstractButton *saveBack) : QObject(saveBack), m_window(window)
    {
        saveBack->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *b = qobject_cast<QAbstractButton *>(o);
        auto *creator = dynamic_cast<QuizCreator *>(m_window.data());
        QLineEdit *box = creator ? creator->pathBox() : nullptr;
        if (!b || !box || !clicksButton(b, e))
            return false;
        const QString file = box->text().trimmed();
        if (file.isEmpty() || !changedOnDisk(m_window, file))
            return false;
        b->setDown(false);
        if (mayOverwriteHeldFile(m_window, file))
            b->click();
        return true;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void stampHeldFile(QWidget *window, const QString &file)
{
    if (!window || file.trimmed().isEmpty())
        return;
    std::erase_if(held(), [](const Held &h) { return h.window.isNull(); });
    const QString name = sameFile(file);
    if (Held *h = find(window, name))
        h->stamp = Stamp::of(name);
    else
        held().push_back({window, name, Stamp::of(name)});
}

bool mayOverwriteHeldFile(QWidget *window, const QString &file)
{
    if (!changedOnDisk(window, file))
        return true;
    QMessageBox box(QMessageBox::Warning, window->windowTitle(),
                    QStringLiteral("Fișierul %1 a fost modificat pe disc de la ultima încărcare. Îl suprascrieți?")
                        .arg(QFileInfo(file).fileName()),
                    QMessageBox::Yes | QMessageBox::No, window);
    box.setObjectName(QStringLiteral("OverwriteChangedFileQuestion"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Da"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Nu"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void askBeforeOverwriting(QWidget *window, QAbstractButton *saveBack)
{
    if (window && saveBack)
        new OverwriteCheck(window, saveBack);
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

} // namespace zant::kit
