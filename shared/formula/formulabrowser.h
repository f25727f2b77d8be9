#pragma once
// The embedded browser that typesets formulas with the local MathJax and hands
// back its picture. It is a web view of the program (shared/web/localweb.h): its
// pages have no folder of their own and read only MathJax. Waiting means running the event
// loop until MathJax reports completion and the browser has painted the result,
// bounded by a deadline.

#include "formulapages.h"

#include <QDeadlineTimer>
#include <QImage>
#include "shared/web/localweb.h"

namespace zant::formula {

class FormulaBrowser : public zant::web::LocalWebView {
    Q_OBJECT
public:
    // A browser without a parent renders off screen at its own size (800 x 600
    // until resized).
    explicit FormulaBrowser(QWidget *parent = nullptr);

    // Loads a page built by formulapages.h and returns at once.
    void loadPage(const QString &html);

    // Runs the event loop until the loaded page is typeset and painted, then
    // returns the browser's picture. Throws IoError when the deadline passes
    // first (the script did not load or the page did not finish).
    QImage waitTypeset(QDeadlineTimer deadline);

    // Typesets one formula into the persistent typesetting page (loaded on first
    // use) and returns its cropped picture: "$$" size formula "$$" as in the page
    // of one formula, without reloading MathJax. Throws IoError on the deadline.
    QImage typeset(const QString &latex, int sizeIndex, QDeadlineTimer deadline);
    // The same, but the browser's whole picture as captured, before any crop.
    QImage typesetCapture(const QString &latex, int sizeIndex, QDeadlineTimer deadline);

private:
    void ensureRendering();
    QImage waitForMarker(quint32 seq, QDeadlineTimer deadline);
    quint32 nextSeq();

    quint32 m_seq = 0;
    QString m_doneTitle;
    bool m_typesetPageReady = false;
};

// Loads the page of all formulas, separated by red rules, into the browser and
// returns at once; the caller waits (waitTypeset) and cuts the picture
// (ExtractPictureMM). Only what fits the browser's height is captured.
void GetLaTexBtmap(FormulaBrowser *browser, const QStringList &formulas, const QString &size,
                   Closing closing = Closing::Twice);

// The cropped picture of one formula: builds and loads the page of one formula,
// waits for it to be typeset (until the deadline at most), captures it and crops
// it with TrimBmp. Throws IoError when the deadline passes first.
QImage LatexToPictureM(FormulaBrowser *browser, QDeadlineTimer deadline, int sizeIndex,
                       const QString &latex, Delimiters delimiters = Delimiters::Display);

} // namespace zant::formula
