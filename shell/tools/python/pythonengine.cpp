// pybind11 and Python come before every Qt header (Qt's keywords clash with
// Python's headers).
#include <pybind11/embed.h>

#include "pythonengine.h"

#include "shared/core/errors.h"

#include <QEventLoop>
#include <QMetaObject>
#include <atomic>
#include <mutex>
#include <thread>

namespace py = pybind11;

// The module "spam" exists and is empty.
PYBIND11_EMBEDDED_MODULE(spam, m)
{
    (void)m;
}

namespace zant::shell {

namespace {

std::atomic_bool g_engineExists{false};

// The interpreter lives from the first engine to the end of the program; the
// main thread does not hold the interpreter lock between calls, so scripts can
// run on worker threads.
void ensureInterpreter()
{
    static std::once_flag once;
    std::call_once(once, [] {
        py::initialize_interpreter(false);
        // Keeps the lock released for good (the interpreter is never finalized:
        // extension modules do not survive a restart).
        new py::gil_scoped_release;
    });
}

// Removes every name a script defined from the main module.
void clearMainModule()
{
    py::gil_scoped_acquire gil;
    py::dict d = py::module_::import("__main__").attr("__dict__");
    static const char *const keep[] = {"__name__", "__doc__", "__builtins__", "__loader__",
                                       "__spec__", "__package__", "__annotations__"};
    py::list keys(d.attr("keys")());
    for (py::handle k : keys) {
        const std::string name = py::str(k);
        bool kept = false;
        for (const char *n : keep)
            kept = kept || name == n;
        if (!kept)
            PyDict_DelItem(d.ptr(), k.ptr());
    }
}

} // namespace

struct PythonEngine::Worker {
    std::thread thread;
    std::atomic_bool running{false};
    std::atomic<unsigned long> threadId{0};
    std::atomic_bool stopRequested{false};
    bool inScript = false; // read and written under the interpreter lock
};

PythonEngine::PythonEngine(QObject *parent) : QObject(parent)
{
    bool expected = false;
    if (!g_engineExists.compare_exchange_strong(expected, true))
        throw AppError(alreadyRunningMessage());
    try {
        ensureInterpreter();
        clearMainModule();
    } catch (const std::exception &e) {
        g_engineExists = false;
        throw AppError(QStringLiteral("Python cannot start: %1").arg(QString::fromUtf8(e.what())));
    }
    m_worker = std::make_shared<Worker>();
}

PythonEngine::~PythonEngine()
{
    stop();
    if (m_worker->thread.joinable())
        m_worker->thread.join();
    try {
        clearMainModule();
    } catch (const std::exception &) {
        // The names stay; the next engine clears them when it starts.
    }
    g_engineExists = false;
}

bool PythonEngine::isRunning()
{
    return g_engineExists;
}

QString PythonEngine::alreadyRunningMessage()
{
    return QStringLiteral("A Python engine is already running: close the open Python console first.");
}

QString PythonEngine::stoppedMessage()
{
    return QStringLiteral("The script was stopped.");
}

bool PythonEngine::busy() const
{
    return m_worker->running;
}

void PythonEngine::stop()
{
    if (!m_worker->running)
        return;
    m_worker->stopRequested = true;
    // Under the lock the worker is either before the script (it then sees the
    // request and does not start it) or inside it (it gets the interruption).
    py::gil_scoped_acquire gil;
    const unsigned long id = m_worker->threadId;
    if (m_worker->inScript && id != 0)
        PyThreadState_SetAsyncExc(id, PyExc_KeyboardInterrupt);
}

bool PythonEngine::ExecStrings(const QStringList &lines, const QString &fileName)
{
    if (m_worker->running)
        return false;
    if (m_worker->thread.joinable())
        m_worker->thread.join();
    m_worker->running = true;
    m_worker->stopRequested = false;
    m_worker->threadId = 0;
    const std::string source = lines.join(QLatin1Char('\n')).toStdString();
    const std::string name = fileName.toStdString();
    std::shared_ptr<Worker> worker = m_worker;
    // The engine joins the worker before it goes, so `this` outlives it.
    worker->thread = std::thread([this, worker, source, name] {
        auto post = [this](auto f) { QMetaObject::invokeMethod(this, f, Qt::QueuedConnection); };
        QString error;
        {
            py::gil_scoped_acquire gil;
            worker->threadId = PyThreadState_Get()->thread_id;
            try {
                py::module_ sys = py::module_::import("sys");
                py::object oldOut = sys.attr("stdout"), oldErr = sys.attr("stderr"), oldIn = sys.attr("stdin");
                // Printed text goes to the console line by line; input() reads nothing.
                auto pending = std::make_shared<std::string>();
                auto emitLines = [post, pending, this](bool all) {
                    std::size_t pos;
                    while ((pos = pending->find('\n')) != std::string::npos) {
                        const QString line = QString::fromStdString(pending->substr(0, pos));
                        pending->erase(0, pos + 1);
                        post([this, line] { Q_EMIT output(line); });
                    }
                    if (all && !pending->empty()) {
                        const QString line = QString::fromStdString(*pending);
                        pending->clear();
                        post([this, line] { Q_EMIT output(line); });
                    }
                };
                py::module_ types = py::module_::import("types");
                py::object writer = types.attr("SimpleNamespace")();
                writer.attr("write") = py::cpp_function([pending, emitLines](const std::string &text) {
                    pending->append(text);
                    emitLines(false);
                    return text.size();
                });
                writer.attr("flush") = py::cpp_function([] {});
                writer.attr("encoding") = "utf-8";
                writer.attr("isatty") = py::cpp_function([] { return false; });
                py::object reader = py::module_::import("io").attr("StringIO")("");
                sys.attr("stdout") = writer;
                sys.attr("stderr") = writer;
                sys.attr("stdin") = reader;
                try {
                    py::object builtins = py::module_::import("builtins");
                    py::dict globals = py::module_::import("__main__").attr("__dict__");
                    if (worker->stopRequested) {
                        error = stoppedMessage();
                    } else {
                        worker->inScript = true;
                        py::object code = builtins.attr("compile")(py::str(source), py::str(name), "exec");
                        builtins.attr("exec")(code, globals);
                        worker->inScript = false;
                    }
                } catch (py::error_already_set &e) {
                    worker->inScript = false;
                    if (worker->stopRequested && e.matches(PyExc_KeyboardInterrupt)) {
                        error = stoppedMessage();
                    } else {
                        py::object format = py::module_::import("traceback").attr("format_exception");
                        const py::object trace =
                            e.trace() ? py::reinterpret_borrow<py::object>(e.trace()) : py::object(py::none());
                        py::list parts = format(e.type(), e.value(), trace);
                        std::string text;
                        for (py::handle p : parts)
                            text += py::str(p).cast<std::string>();
                        error = QString::fromStdString(text).trimmed();
                    }
                }
                emitLines(true);
                sys.attr("stdout") = oldOut;
                sys.attr("stderr") = oldErr;
                sys.attr("stdin") = oldIn;
                // A stop that came too late to interrupt the script must not hit later code.
                PyThreadState_SetAsyncExc(worker->threadId, nullptr);
            } catch (const std::exception &e) {
                error = QString::fromUtf8(e.what());
            }
            worker->threadId = 0;
        }
        post([this, worker, error] {
            worker->running = false;
            Q_EMIT finished(error);
        });
    });
    return true;
}

PythonEngine::Result PythonEngine::run(const QStringList &lines, const QString &fileName)
{
    Result r;
    QEventLoop loop;
    auto out = connect(this, &PythonEngine::output, &loop, [&](const QString &l) { r.output << l; });
    auto fin = connect(this, &PythonEngine::finished, &loop, [&](const QString &e) {
        r.error = e;
        loop.quit();
    });
    if (ExecStrings(lines, fileName))
        loop.exec();
    disconnect(out);
    disconnect(fin);
    return r;
}

} // namespace zant::shell
