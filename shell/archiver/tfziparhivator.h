#pragma once
// The project archiver: makes a zipped project (".zdpr" for a project with a ".dpr"
// file, ".zcbproj" for one with a ".cbproj" file) of the folder of a chosen file, in
// that folder's parent, and offers three test unpackings into "TempoZip". Created at
// start and reused.

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The archive a chosen file's project folder goes into: the folder's parent, the
// folder's name and the extension ("/w/Proj/Unit1.pas", ".zdpr" -> "/w/Proj.zdpr").
// Empty when the folder has no parent (a root folder).
QString projectArchiveName(const QString &chosenFile, const QString &ext);

class TFzipArhivator : public QWidget {
    Q_OBJECT
public:
    explicit TFzipArhivator(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr;       // the note on HTML folders
    QPushButton *Button2 = nullptr; // "Zip_Creator for DelphiFMX apps"
    QPushButton *Button3 = nullptr; // "Zip_Creator for CBuilderFMX apps"
    QLabel *Label1 = nullptr;       // result text
    QLabel *Label2 = nullptr;       // the folder the archive was written into
    QPushButton *Button1 = nullptr; // test: open "coordpad.dpr"
    QPushButton *Button4 = nullptr; // test: name of the ".cbproj" file
    QPushButton *Button5 = nullptr; // test: name of the ".dpr" file

    void Button2Click();
    void Button3Click();
    void Button1Click();
    void Button4Click();
    void Button5Click();

private:
    void makeArchive(const QString &ext, const QString &done);
    // Empties "TempoZip", unpacks a chosen archive into it; returns the folder.
    QString testUnpack();
    // The last name directly in folder that satisfies match.
    template <typename Match>
    static QString lastName(const QString &folder, Match match);
};

extern QPointer<TFzipArhivator> FzipArhivator;
