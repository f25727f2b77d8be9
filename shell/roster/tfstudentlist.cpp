#include "tfstudentlist.h"

#include "shell/roster/rostercodec.h"
#include "shell/settings/shellsettings.h"
#include "shared/core/folders.h"
#include "shared/core/paths.h"
#include "shared/core/textfile.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TFStudentList> FStudentList;

namespace {
const QString kTeacherPlaceholder = QStringLiteral("NumeProf PrenumeProf");
const QString kMailPlaceholder = QStringLiteral("nume.prenume@scoala.ro");
} // namespace

TFStudentList::TFStudentList(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FStudentList"));
    setWindowTitle(QStringLiteral("Setări ZANT  Zeri"));
    resize(460, 420);
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    Label1 = zant::named<QLabel>("Label1", QStringLiteral("Nume Prenume  Prof :"), this);
    Edit4 = zant::named<QLineEdit>("Edit4", kTeacherPlaceholder, this);
    Label2 = zant::named<QLabel>("Label2", QStringLiteral("e-mail  Prof :"), this);
    Edit3 = zant::named<QLineEdit>("Edit3", kMailPlaceholder, this);
    form->addRow(Label1, Edit4);
    form->addRow(Label2, Edit3);
    outer->addLayout(form);
    Memo1 = zant::named<QPlainTextEdit>("Memo1", this);
    Memo1->setPlainText(QStringLiteral("Nume1 Prenume1\nNume2 Prenume2\nNume3 Prenume3\n"));
    outer->addWidget(Memo1, 1);
    Button1 = zant::named<QPushButton>("Button1", QStringLiteral("Save Date ZANT Zeri"), this);
    outer->addWidget(Button1);
    Memo2 = zant::named<QPlainTextEdit>("Memo2", this);
    outer->addWidget(Memo2);
    connect(Button1, &QPushButton::clicked, this, &TFStudentList::Button1Click);
    FormCreate();
}

void TFStudentList::FormCreate()
{
    Memo2->hide();
    // An existing class is shown as it was saved, so that saving again keeps it;
    // the placeholders are for a new class only.
    const QString file = rosterFile();
    if (!QFileInfo::exists(file))
        return;
    zant::guarded(this, [&] {
        const zant::shell::Roster roster = zant::shell::readRoster(zant::readWhole(file), zant::shell::rosterOffset());
        Edit4->setText(roster.teacher);
        Edit3->setText(roster.email);
        Memo1->setPlainText(roster.students.join(QLatin1Char('\n')));
    });
}

QString TFStudentList::rosterFile()
{
    // The roster is the teacher's: it goes into the student package he hands out.
    return zant::folderFile(zant::Folder::Package, zant::Role::Teacher, QStringLiteral("List.txt"));
}

void TFStudentList::Button1Click()
{
    if (Edit4->text() == kTeacherPlaceholder || Edit3->text() == kMailPlaceholder) {
        zant::showMessage(this, QStringLiteral("Atenție! Date Rivovore Incorecte"));
        return;
    }
    QDir().mkdir(zant::folderPath(zant::Folder::StudentDirs, zant::Role::Teacher));
    const QStringList students = zant::shell::normaliseNames(Memo1->toPlainText().split(QLatin1Char('\n')));
    Memo1->setPlainText(students.join(QLatin1Char('\n')));
    zant::guarded(this, [&] {
        const uint16_t offset = zant::shell::rosterOffset();
        const zant::shell::Roster roster{Edit4->text(), Edit3->text(), students};
        const QByteArray bytes = zant::shell::writeRoster(roster, offset);
        Memo2->clear();
        for (const QString &line : QStringList{roster.teacher, roster.email} + students)
            Memo2->appendPlainText(zant::shell::cript(line, offset));
        zant::saveWhole(rosterFile(), bytes);
        zant::showMessage(this, QStringLiteral("Informația a fost salvată"));
    });
}
