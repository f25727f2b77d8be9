/*
 * Builds the temporary folder tree a window test runs in, captures what the program launches,
 * shows and asks for, and supplies the helpers that type, click, read files and compare paintings.
 * A Workspace changes state of the whole process: the current directory, the launcher, the message
 * sink, the file-dialog hook and the role. Its destructor clears the hooks whoever set them, so
 * one Workspace must end before the next begins. Checks inside the helpers return only from the
 * helper itself.
 */
#include "testsupport.h"

#include "shared/core/appcontext.h"
#include "shared/core/random.h"
#include "shared/ui/messages.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMessageBox>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <memory>

namespace zant::test {

Workspace::Workspace(quint32 seed)
{
    // Noted before the switch, since the destructor goes back to it.
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    QDir root(m_dir.path());
    const char *folders[] = {
        "DUVuzi/RsZT_E/res_PM", "DUVuzi/RsZT_E/res_CME", "DUVuzi/RsZT_E/ExeS", "DUVuzi/RsZT_E/icons",
        "DUVuzi/TempE", "DUVuzi/ConfigFiles", "DUVuzi/StudentDir",
        "DUVuzi/DUVuzi/RsZT_E/res_PM", "DUVuzi/DUVuzi/RsZT_E/res_CME", "DUVuzi/DUVuzi/RsZT_E/ExeS",
        "DUVuzi/DUVuzi/RsZT_E/icons", "DUVuzi/DUVuzi/TempE", "DUVuzi/DUVuzi/ConfigFiles",
        "RODave/res_CMP", "RODave/TempP", "RODave/Helps", "RODave/ZANTExeApps",
        "ZiDurerivi/HelpFiles", "ZiDurerivi/Dorurerod", "Temp", "TempoZip",
    };
    // mkpath also makes the parents, so the list names only the deepest folders: the first entry
    // creates DUVuzi and DUVuzi/RsZT_E too.
    for (const char *f : folders)
        root.mkpath(QString::fromLatin1(f));

    // Ownership passes to setLauncher; the raw pointer kept here is what launched() reads, so it
    // holds only while this launcher stays installed.
    auto l = std::make_unique<zant::RecordingLauncher>();
    m_launcher = l.get();
    zant::setLauncher(std::move(l));
    zant::setMessageSink([this](QWidget *, const QString &text) { messages << text; });
    zant::setFileDialogHook(answerFileDialogsFrom(dialogAnswers, dialogRequests));
    zant::SetRandSeed(seed);
    setTeacher();
}

Workspace::~Workspace()
{
    // The hook and the sink refer to members of this object, so they are dropped here, before
    // those members are destroyed.
    zant::setFileDialogHook({});
    zant::setMessageSink({});
    zant::setLauncher(nullptr);
    setTeacher();
    // Leaves the temporary folder before m_dir, destroyed after this body, removes it.
    QDir::setCurrent(m_oldCwd);
}

// Both containers are captured by reference and must outlive the hook. A request is recorded even
// when no answer is queued.
zant::FileDialogHook answerFileDialogsFrom(std::deque<QString> &answers, QList<zant::FileDialogRequest> &requests)
{
    return [&answers, &requests](QWidget *, const zant::FileDialogRequest &r) {
        requests << r;
        if (answers.empty())
            return QString();
        QString a = answers.front();
        answers.pop_front();
        return a;
    };
}

QuestionAnswerer::QuestionAnswerer(QMessageBox::StandardButton answer, const QString &boxName) : answer(answer)
{
    // A modal box blocks the code that opened it but still runs an event loop, so a repeating
    // timer can find the box and click it from inside.
    connect(&m_timer, &QTimer::timeout, this, [this, boxName] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box->objectName() != boxName || !box->isVisible())
            return;
        QAbstractButton *button = box->button(this->answer);
        if (button && !button->isEnabled())
            return;
        // The pointer clears itself when its box is deleted, so a new box is counted even if it
        // reuses the same address.
        if (box != m_answered) {
            m_answered = box;
            asked << box->text();
            informed << box->informativeText();
        }
        QTest::mouseClick(button, Qt::LeftButton);
    });
    m_timer.start(20);
}

void clickButton(QWidget *w, const char *name)
{
    if (auto *b = findControl<QPushButton>(w, QString::fromLatin1(name)))
        QTest::mouseClick(b, Qt::LeftButton);
}

void retype(QWidget *editor, const QString &text)
{
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    typeText(editor, text);
}

void typeText(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        // For example "a" (97) goes as a plain key click, while "ă" (259) takes the other branch,
        // with key code 0 and the letter as its text.
        if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QApplication::sendEvent(w, &release);
        }
    }
}

QString Workspace::path(const QString &relative) const
{
    QString r = relative;
    // Separators are unified first so that the loop also strips leading backslashes: "\a\b.txt"
    // becomes "/a/b.txt", then "a/b.txt".
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (r.startsWith(QLatin1Char('/')))
        r.remove(0, 1);
    return m_dir.path() + QLatin1Char('/') + r;
}

zant::RecordingLauncher &Workspace::launched() { return *m_launcher; }

void Workspace::setStudent(const QString &name)
{
    auto &c = zant::appContext();
    c.role = zant::Role::Student;
    c.nsdir = path(QStringLiteral("DUVuzi/StudentDir/") + name) + QLatin1Char('/');
    QDir().mkpath(c.nsdir);
}

QString Workspace::guideMissing(const QString &guideFile) const
{
    return guideFile + QStringLiteral(" is missing in the ") + path(QStringLiteral("RODave/Helps/"))
        + QStringLiteral(" folder");
}

void Workspace::setTeacher()
{
    auto &c = zant::appContext();
    c.role = zant::Role::Teacher;
    // Only the context is reset; a folder made by setStudent() stays on disk.
    c.nsdir.clear();
}

void touch(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QStringList listNames(const QString &dir)
{
    QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

void checkInsideAndApart(const QList<QRect> &boxes, const QRect &view)
{
    auto text = [](const QRect &r) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    for (int i = 0; i < boxes.size(); ++i) {
        QVERIFY2(view.contains(boxes[i]), qPrintable(QStringLiteral("box %1 %2 is not inside %3")
                                                         .arg(i).arg(text(boxes[i]), text(view))));
        // Comparing with earlier boxes only takes each pair once. Boxes may touch: one at x 0 of
        // width 10 covers 0 to 9 and does not intersect one starting at 10.
        for (int j = 0; j < i; ++j)
            QVERIFY2(!boxes[i].intersects(boxes[j]),
                     qPrintable(QStringLiteral("boxes %1 %2 and %3 %4 overlap")
                                    .arg(j).arg(text(boxes[j])).arg(i).arg(text(boxes[i]))));
    }
}

QString grabToFile(QWidget *w, const QString &name)
{
    const QString file = QStringLiteral("/tmp/") + name + QStringLiteral(".png");
    w->grab().save(file);
    return file;
}

QString grabAt(QWidget *w, double ratio, const QString &name)
{
    // The pixmap is sized in device pixels, so a 200x100 widget at ratio 1.5 gives 300x150; the
    // ratio set next lets render() keep drawing in widget coordinates.
    QPixmap pm(w->size() * ratio);
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::white);
    w->render(&pm);
    const QString file = QStringLiteral("/tmp/") + name + QStringLiteral(".png");
    pm.save(file);
    return file;
}

// Paints w alone on a transparent image, then looks up each opaque pixel at its place in a grab of
// the whole window; the result is the matching fraction, so 90 matches of 100 give 0.9.
double shownShare(QWidget *w, int *painted)
{
    QWidget *top = w->window();
    const QImage shown = top->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const qreal dpr = shown.devicePixelRatio();
    QImage own((QSizeF(w->size()) * dpr).toSize(), QImage::Format_ARGB32);
    own.setDevicePixelRatio(dpr);
    own.fill(Qt::transparent);
    // DrawChildren without the window background flag leaves unpainted areas transparent, which
    // keeps them out of the count.
    w->render(&own, QPoint(), QRegion(), QWidget::DrawChildren);
    const QPoint origin = (QPointF(w->mapTo(top, QPoint(0, 0))) * dpr).toPoint();
    // At a fractional scale the two paintings may differ by a device pixel in place
    // and a little in smoothing.
    const int kTolerance = 24;
    const auto alike = [&](QRgb p, QRgb q) {
        return qAbs(qRed(p) - qRed(q)) <= kTolerance && qAbs(qGreen(p) - qGreen(q)) <= kTolerance
            && qAbs(qBlue(p) - qBlue(q)) <= kTolerance;
    };
    // A whole ratio compares the exact pixel; a fractional one, such as 1.5, accepts a match
    // anywhere in the 3x3 block around it.
    const int reach = dpr == qRound(dpr) ? 0 : 1;
    int n = 0, same = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QRgb p = own.pixel(x, y);
            // Partly transparent pixels blend with whatever lies behind them in the window, so
            // they cannot be compared.
            if (qAlpha(p) != 255)
                continue;
            ++n;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    // A position outside the grab counts as not shown, and the bounds test must
                    // come before pixel() reads it.
                    const QPoint at = origin + QPoint(x + dx, y + dy);
                    found = shown.rect().contains(at) && alike(p, shown.pixel(at));
                }
            if (found)
                ++same;
        }
    if (painted)
        *painted = n;
    // When w paints no opaque pixel the share is 0, not a division by zero; `painted` tells this
    // case from a hidden widget.
    return n ? double(same) / n : 0.0;
}

} // namespace zant::test
