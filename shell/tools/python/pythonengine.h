#pragma once
// The embedded Python 3 interpreter of the Python console. One engine may exist at
// a time; it runs scripts in the interpreter's main module, so names a run
// defines stay for the next run of the same engine, and a new engine starts with
// a main module emptied of them. A script runs on a worker thread of its own and
// can be stopped; what it prints arrives line by line.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace zant::shell {

class PythonEngine : public QObject {
    Q_OBJECT
public:
    // Starts the interpreter on first use. Throws AppError when another engine
    // exists ("A Python engine is already running...") or when Python cannot start.
    explicit PythonEngine(QObject *parent = nullptr);
    // Stops a running script and waits for it, then empties the main module.
    ~PythonEngine() override;

    // True while an engine exists in the program.
    static bool isRunning();

    // Runs the lines joined as one script compiled under `fileName`; returns at
    // once. Emits output() for every printed line, then finished() with the error
    // text (the Python traceback) or an empty text. False when a script is
    // already running.
    bool ExecStrings(const QStringList &lines, const QString &fileName = QStringLiteral("<string>"));
    // Asks the running script to stop; it ends with finished(stoppedMessage()).
    void stop();
    bool busy() const;
    // Runs the lines and waits for them: the printed lines and the error text.
    // (For callers that want the result at once; the worker still runs them.)
    struct Result {
        QStringList output;
        QString error;
    };
    Result run(const QStringList &lines, const QString &fileName = QStringLiteral("<string>"));

    static QString alreadyRunningMessage();
    static QString stoppedMessage();

Q_SIGNALS:
    void output(const QString &line);
    void finished(const QString &error);

private:
    struct Worker;
    std::shared_ptr<Worker> m_worker;
};

} // namespace zant::shell
