// The controls of the read-aloud window and their places.

#include "tfseltext.h"

#include "shared/kit/quizkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/named.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using zant::named;

// Stacks four rows: Panel1 for speech, Panel2 for recording, the format toolbar and the editor.
// The signals are connected last, so the starting values set here reach no handler.
void TFSelText::buildForm()
{
    setWindowTitle(QStringLiteral("FselText"));
    resize(1096, 576);
    // A layout built on the window is installed in it and deleted with it, so no member has to
    // hold it.
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);

    Panel1 = named<QWidget>("Panel1", this);
    auto *top = new QHBoxLayout(Panel1);
    top->setContentsMargins(0, 0, 0, 0);
    CBE = named<QComboBox>("CBE", Panel1);
    CBE->setEditable(true);
    CBE->setMaxVisibleItems(12);
    // Shown while the list still has no items; setEditText() works only on an editable combo box,
    // so setEditable(true) comes first.
    CBE->setEditText(QStringLiteral("Default Voice"));
    CBE->setToolTip(QStringLiteral("Pentru modificari, accesati Windows Settings>Limba..."));
    CBE->setMinimumWidth(200);
    // Without NoInsert, pressing Enter in the edit field would add the typed text to the list as a
    // new item.
    CBE->setInsertPolicy(QComboBox::NoInsert);
    top->addWidget(CBE);
    SpinBox1 = named<QDoubleSpinBox>("SpinBox1", Panel1);
    SpinBox1->setDecimals(1);
    // With a step of 0.1 and a start at 1.0, ten steps reach either end.
    SpinBox1->setRange(0.0, 2.0);
    SpinBox1->setSingleStep(0.1);
    SpinBox1->setValue(1.0);
    SpinBox1->setToolTip(QStringLiteral("Speak Text Rate"));
    top->addWidget(SpinBox1);
    Speak = named<QPushButton>("Speak", QStringLiteral("SpeakText"), Panel1);
    Pause = named<QPushButton>("Pause", QStringLiteral("Pause"), Panel1);
    Resume = named<QPushButton>("Resume", QStringLiteral("Resume"), Panel1);
    Canscel = named<QPushButton>("Canscel", QStringLiteral("Canscel"), Panel1);
    Button6 = named<QPushButton>("Button6", QStringLiteral("SpeakTextAndRecord"), Panel1);
    Button3 = named<QPushButton>("Button3", QStringLiteral("TextToSpeech online Apps"), Panel1);
    for (QPushButton *b : {Speak, Pause, Resume, Canscel, Button6, Button3})
        top->addWidget(b);
    // Takes the spare width, which keeps the controls together at the left.
    top->addStretch(1);
    root->addWidget(Panel1);

    Panel2 = named<QWidget>("Panel2", this);
    auto *rec = new QHBoxLayout(Panel2);
    rec->setContentsMargins(0, 0, 0, 0);
    Callout1 = named<QFrame>("Callout1", Panel2);
    Callout1->setFixedSize(12, 12);
    zant::kit::setFill(Callout1, 0xFF008000);
    rec->addWidget(Callout1);
    Label1 = named<QLabel>("Label1",
                           QStringLiteral("Select Input Record Device (Microphone, PC Speaker . . .)"),
                           Panel2);
    rec->addWidget(Label1);
    Cb1 = named<QComboBox>("Cb1", Panel2);
    Cb1->setMinimumWidth(140);
    // The stretch of 1 gives this list the spare width of the row, leaving room for long device
    // names.
    rec->addWidget(Cb1, 1);
    Button5 = named<QPushButton>("Button5", QStringLiteral("SpeakTextAndRecord"), Panel2);
    bRecord = named<QPushButton>("bRecord", QStringLiteral("Stop"), Panel2);
    bSave = named<QPushButton>("bSave", QStringLiteral("Save As (*.wav)"), Panel2);
    Button1 = named<QPushButton>("Button1", QStringLiteral("Save As (*.mp3)"), Panel2);
    Button2 = named<QPushButton>("Button2", QStringLiteral("VeriicareAudio"), Panel2);
    for (QPushButton *b : {Button5, bRecord, bSave, Button1, Button2})
        rec->addWidget(b);
    root->addWidget(Panel2);

    ToolBar1 = named<zant::kit::FormatToolBar>("ToolBar1", this);
    root->addWidget(ToolBar1);
    red1 = named<zant::RichEditor>("red1", this);
    // Changing a copy of the current font keeps its family and style and sets only the height, in
    // pixels rather than points.
    QFont f = red1->font();
    f.setPixelSize(14);
    red1->setFont(f);
    ToolBar1->attach(red1);
    // As the one row with a stretch factor, the editor takes the height gained when the window
    // grows.
    root->addWidget(red1, 1);

    Timer1 = named<QTimer>("Timer1", this);
    // Five timeouts a second once the timer runs; it is not started here.
    Timer1->setInterval(200);

    connect(Speak, &QPushButton::clicked, this, &TFSelText::SpeakClick);
    // Runs on each new value, also while a number is being typed, because keyboard tracking is on
    // by default.
    connect(SpinBox1, &QDoubleSpinBox::valueChanged, this, &TFSelText::SpinBox1Change);
    connect(Pause, &QPushButton::clicked, this, &TFSelText::PauseClick);
    connect(Resume, &QPushButton::clicked, this, &TFSelText::ResumeClick);
    connect(Canscel, &QPushButton::clicked, this, &TFSelText::CanscelClick);
    connect(Button6, &QPushButton::clicked, this, &TFSelText::Button6Click);
    connect(Button3, &QPushButton::clicked, this, &TFSelText::Button3Click);
    // Changes made by code count too: adding the first item to the empty list moves the index from
    // -1 to 0 and calls Cb1Change.
    connect(Cb1, &QComboBox::currentIndexChanged, this, &TFSelText::Cb1Change);
    connect(Button5, &QPushButton::clicked, this, &TFSelText::Button5Click);
    connect(bRecord, &QPushButton::clicked, this, &TFSelText::bRecordClick);
    connect(bSave, &QPushButton::clicked, this, &TFSelText::bSaveClick);
    connect(Button1, &QPushButton::clicked, this, &TFSelText::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TFSelText::Button2Click);
    connect(Timer1, &QTimer::timeout, this, &TFSelText::Timer1Timer);
}
