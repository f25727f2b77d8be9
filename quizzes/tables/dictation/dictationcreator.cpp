#include "quizzes/tables/dictation/dictationcreator.h"

#include "quizzes/tables/dictation/dictationformat.h"
#include "quizzes/tables/dictation/dictationwindow.h"
#include "quizzes/tables/dictation/mediatrack.h"
#include "shared/archive/packedarchive.h"
#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/positionbar.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/savedform.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zant;
using namespace zant::tables;

QPointer<TFDictelCreator> FDictelCreator;

namespace {

template <typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

const QString kMediaFilter =
    QStringLiteral("Fișiere audio|*.mp3;*.MP3;*.wav;*.WAV;*.ogg;*.m4a;*.aac;*.flac;*.wma;*.mp4|Toate fișierele|*");

} // namespace

TFDictelCreator::TFDictelCreator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FDictelCreator"));
    setWindowTitle(QStringLiteral("DictELCreator"));
    resize(1215, 617);
    m_media = new MediaTrack(this);
    buildForm();
    Edit1->hide();
    Memo1->hide();
    Memo2->hide();
    red2->hide();
}

TFDictelCreator::~TFDictelCreator() = default;

void TFDictelCreator::buildForm()
{
    auto *bar = named(new QWidget(this), "ToolBar1");
    bar->setFixedHeight(97);
    auto *grid = new QGridLayout(bar);
    Button8 = named(new QPushButton(QStringLiteral("Încărcare1 *.mp3"), bar), "Button8");
    Button10 = named(new QPushButton(QStringLiteral("Încărcare2 *.mp3"), bar), "Button10");
    PauseButton = named(new QToolButton(bar), "PauseButton");
    PauseButton->setText(QStringLiteral("Play1"));
    PauseButton->setEnabled(false);
    SpeedButton1 = named(new QToolButton(bar), "SpeedButton1");
    SpeedButton1->setText(QStringLiteral("Play2"));
    Button2 = named(new QPushButton(QStringLiteral("Stop"), bar), "Button2");
    Button1 = named(new QPushButton(QStringLiteral("<3s"), bar), "Button1");
    Label1 = named(new QLabel(bar), "Label1");
    Label1->setMinimumWidth(50);
    Label2 = named(new QLabel(QStringLiteral("0"), bar), "Label2");
    Label2->setMinimumWidth(50);
    TrackBar1 = named(new QSlider(Qt::Horizontal, bar), "TrackBar1");
    VolumeTrack = named(new QSlider(Qt::Horizontal, bar), "VolumeTrack");
    VolumeTrack->setRange(0, 100);
    VolumeTrack->setValue(100);
    Button7 = named(new QPushButton(QStringLiteral("Încărcare *.zdtl"), bar), "Button7");
    Button6 = named(new QPushButton(QStringLiteral("Save As"), bar), "Button6");
    Button4 = named(new QPushButton(QStringLiteral("Save ZANT"), bar), "Button4");
    Button3 = named(new QPushButton(QStringLiteral("Help"), bar), "Button3");
    int c = 0;
    for (QWidget *w : {static_cast<QWidget *>(Button8), static_cast<QWidget *>(Button10),
                       static_cast<QWidget *>(PauseButton), static_cast<QWidget *>(SpeedButton1),
                       static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button1)})
        grid->addWidget(w, 0, c++);
    grid->addWidget(Button7, 0, c++);
    grid->addWidget(Button6, 0, c++);
    grid->addWidget(Button4, 0, c++);
    grid->addWidget(Button3, 0, c++);
    grid->addWidget(TrackBar1, 1, 0, 1, 4);
    grid->addWidget(Label2, 1, 4);
    grid->addWidget(Label1, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Volum"), bar), 1, 6);
    grid->addWidget(VolumeTrack, 1, 7, 1, 2);

    ftbar = named(new kit::FormatToolBar(this), "ftbar");
    ftbar->setFixedHeight(48);
    auto *panel = named(new QWidget(this), "Panel1");
    panel->setFixedWidth(713);
    auto *pv = new QVBoxLayout(panel);
    pv->setContentsMargins(0, 0, 0, 0);
    red1 = named(new RichEditor(panel), "red1");
    red1->doc().SetFontSize(14);
    QFont f14 = red1->font();
    f14.setPixelSize(14);
    red1->setFont(f14);
    red1->setMinimumHeight(89);
    pv->addWidget(red1);
    ftbar->attach(red1);

    red2 = named(new RichEditor(this), "red2");
    Edit1 = named(new QLineEdit(this), "Edit1");
    Memo1 = named(new QPlainTextEdit(this), "Memo1");
    Memo2 = named(new QPlainTextEdit(this), "Memo2");
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(100);

    auto *vb = new QVBoxLayout(this);
    vb->setContentsMargins(0, 0, 0, 0);
    vb->addWidget(bar);
    vb->addWidget(ftbar);
    vb->addWidget(panel, 1, Qt::AlignLeft);

    connect(Button8, &QPushButton::clicked, this, [this] { chooseRecording(true); });
    connect(Button10, &QPushButton::clicked, this, [this] { chooseRecording(false); });
    connect(PauseButton, &QToolButton::clicked, this, [this] { PlayClick(true); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { PlayClick(false); });
    connect(Button2, &QPushButton::clicked, this, [this] {
        m_media->stop();
        Timer1->stop();
    });
    connect(Button1, &QPushButton::clicked, this, [this] { m_media->setPosition(m_media->position() - 3000); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { kit::openGuide(this, QStringLiteral("Dictel_Creator.pdf")); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(TrackBar1, &QSlider::sliderMoved, this, [this](int v) { Label2->setText(tenthsText(v)); });
    connect(VolumeTrack, &QSlider::valueChanged, this,
            [this](int v) { m_media->setVolume(float(v) / float(VolumeTrack->maximum())); });
    connect(m_media, &MediaTrack::durationChanged, this, [this](qint64 ms) {
        Label1->setText(secondsText(ms));
        kit::setBarDuration(TrackBar1, ms);
    });
    kit::onDoubleClick(Edit1, [this] { pathBoxDoubleClicked(Edit1); });
}

void TFDictelCreator::setUpRecording(const QString &file)
{
    if (!QFileInfo::exists(file))
        return;
    PauseButton->setEnabled(true);
    m_media->open(file);
    TrackBar1->setValue(0);
    if (m_media->duration() > 0) {
        Label1->setText(secondsText(m_media->duration()));
        kit::setBarDuration(TrackBar1, m_media->duration());
    }
}

void TFDictelCreator::chooseRecording(bool first)
{
    guarded(this, [&] {
        m_media->release();
        Memo1->clear();
        const QString path = askOpenFileName(this, {FileDialogKind::Open, QString(), ApInDir, QString(), kMediaFilter});
        if (!path.isEmpty())
            (first ? fmp3_1 : fmp3_2) = path;
        setUpRecording(first ? fmp3_1 : fmp3_2);
    });
}

void TFDictelCreator::PlayClick(bool first)
{
    guarded(this, [&] {
        const QString &file = first ? fmp3_1 : fmp3_2;
        if (m_media->file() != file)
            m_media->open(file);
        m_media->play();
        m_media->setPosition(TrackBar1->value());
        Timer1->start();
    });
}

void TFDictelCreator::Timer1Timer()
{
    const qint64 pos = m_media->position();
    Label2->setText(tenthsText(pos));
    kit::followPosition(pos, m_media->duration(), TrackBar1, Timer1);
}

void TFDictelCreator::load(const QString &package)
{
    Label2->show();
    const DictationFiles files = openDictationPackage(package, workDir, Memo2, red1);
    fmp3_1 = files.firstRecording;
    fmp3_2 = files.secondRecording;
    setUpRecording(fmp3_1);
}

void TFDictelCreator::pathBoxDoubleClicked(QObject *)
{
    guarded(this, [&] {
        numearh = Edit1->text();
        m_saveName = Edit1->text();
        load(Edit1->text());
    });
}

void TFDictelCreator::Button7Click()
{
    guarded(this, [&] {
        const QString path = askOpenFileName(this, {FileDialogKind::Open, QString(), ApInDir, QString(), kDictationFilter});
        if (path.isEmpty())
            return;
        numearh = path;
        load(path);
    });
}

QStringList TFDictelCreator::prepareSave()
{
    for (const QString &f : {fmp3_1, fmp3_2})
        if (f.isEmpty() || !QFileInfo(f).isFile())
            throw UserError(QStringLiteral("Alegeți ambele înregistrări înainte de salvare."));
    // The text is a helper file of the package: it goes into the window's own work
    // folder under its member name, never beside the teacher's recordings.
    const QString textPath = workDir.path() + QFileInfo(dictationTextPath(fmp3_1)).fileName();
    zant::saveWhole(textPath, red1->SaveToBytes());
    const QStringList list{fmp3_1, fmp3_2, textPath};
    Memo1->setPlainText(list.join(QLatin1Char('\n')));
    m_media->release();
    PauseButton->setEnabled(false);
    return list;
}

std::optional<zant::kit::QuizCreator::SavedForm> TFDictelCreator::savedForm()
{
    SavedForm form = zant::packedMembers({fmp3_1, fmp3_2});
    form.insert(QFileInfo(dictationTextPath(fmp3_1)).fileName(), kit::documentFormBytes(red1->constDoc()));
    return form;
}

void TFDictelCreator::Button4Click()
{
    guarded(this, [&] {
        kit::saveBack(
            this, Edit1, QStringLiteral("Pachetul nu are un fișier în care să fie salvat."),
            [&](const QString &package) {
                const QStringList list = prepareSave();
                writeDictationPackage(list[0], list[1], list[2], package);
            },
            QStringLiteral("Fișierele au fost arhivate!"));
    });
}

void TFDictelCreator::Button6Click()
{
    guarded(this, [&] {
        const QStringList list = prepareSave();
        const QString chosen = kit::askSaveAs(this, ApInDir, m_saveName, kDictationFilter, QStringLiteral(".zdtl"),
                                              QStringLiteral("Pachetul nu a fost salvat."));
        if (chosen.isEmpty())
            return;
        numearh = chosen;
        writeDictationPackage(list[0], list[1], list[2], numearh);
        showMessage(this, QStringLiteral("Fișierele au fost arhivate!"));
    });
}

void TFDictelCreator::closeEvent(QCloseEvent *e)
{
    m_media->stop();
    QWidget::closeEvent(e);
}
