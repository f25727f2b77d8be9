#pragma once
// The settings window: the pictures of the resource kinds, the choice between the
// built-in and the system players, and the grid of outside programs stored in
// "DefaultApps".

#include "shell/settings/settingsgrid.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// One resource-kind picture; reports double clicks.
class TIconPicture : public QLabel {
    Q_OBJECT
public:
    explicit TIconPicture(QWidget *parent = nullptr);
    void setPicture(const QImage &image);
    QImage picture() const { return m_image; }

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override;

private:
    QImage m_image;
};

class TFSettings : public QWidget {
    Q_OBJECT
public:
    explicit TFSettings(QWidget *parent = nullptr);
    // Takes the text of a cell editor still open, then stops listening to the
    // grid, which would otherwise report the editor's commit into this window
    // after it is gone.
    ~TFSettings() override;

    QTabWidget *TabControl1 = nullptr;
    QWidget *TabItem1 = nullptr, *TabItem2 = nullptr, *TabItem3 = nullptr, *TabItem4 = nullptr;
    QWidget *Panel1 = nullptr;
    QVector<TIconPicture *> irs;  // irs0 .. irs37
    QPushButton *Button2 = nullptr;
    QGroupBox *GroupBox1 = nullptr, *GroupBox2 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RadioButton4 = nullptr;
    QTableWidget *agrid1 = nullptr;
    QPushButton *Button1 = nullptr;

    QString DirIcons;

    void FormCreate();
    void Button2Click();
    void irsDblClick(TIconPicture *picture);
    void Button1Click();
    void agrid1CellDblClick(int col, int row);

    // Loads "DefaultApps" into the grid. Throws IoError or FormatError.
    void loadGrid(const QString &path);
    // Writes the grid whole. Throws IoError.
    void saveGrid(const QString &path);
    QString cellText(int col, int row) const;
    const zant::shell::SettingsGrid &grid() const { return m_grid; }

    // Player choice read by the openers.
    bool useDefaultVideoPlayer() const;
    bool useDefaultAudioPlayer() const;

    // The built-in picture of irsN.
    static QImage builtInPicture(int n);

private:
    void buildForm();
    void showGrid();
    void takeCellEdit(int row, int col);

    zant::shell::SettingsGrid m_grid;
    bool m_showing = false;
};

extern QPointer<TFSettings> FSettings;
