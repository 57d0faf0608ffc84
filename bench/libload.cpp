// orvex-libload: how long a host that already runs Qt waits from dlopen of libQOrvex1
// until it can call QOrvex::createFromFile, and how long that first call takes.
// Usage: orvex-libload LIBRARY UI-FILE; prints load_seconds= and first_call_seconds=.
// One measurement per process, since a library is loaded only once in a process.

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <cstdio>

#include <dlfcn.h>

namespace {

using CreateFromFile = QWidget *(*)(const QString &, QWidget *);
// QOrvex::createFromFile(const QString &, QWidget *) under the Itanium C++ ABI.
constexpr char createFromFileSymbol[] = "_ZN6QOrvex14createFromFileERK7QStringP7QWidget";

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvex-libload LIBRARY UI-FILE\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const QString uiFile = QString::fromLocal8Bit(argv[2]);

    // The first widget of a process sets up the style and the font database; that is Qt's
    // start-up, paid by a host before it loads any UI file.
    {
        QWidget warmup;
        warmup.ensurePolished();
        (void)warmup.sizeHint();
        (void)warmup.fontMetrics().height();
    }

    // Lazy binding, as for a library the host links.
    const auto start = std::chrono::steady_clock::now();
    void *library = dlopen(argv[1], RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "orvex-libload: %s\n", dlerror());
        return 1;
    }
    const auto create = reinterpret_cast<CreateFromFile>(dlsym(library, createFromFileSymbol));
    const double loadSeconds = secondsSince(start);
    if (!create) {
        std::fprintf(stderr, "orvex-libload: no %s\n", createFromFileSymbol);
        return 1;
    }

    const auto callStart = std::chrono::steady_clock::now();
    QWidget *top = create(uiFile, nullptr);
    const double firstCallSeconds = secondsSince(callStart);
    if (!top) {
        std::fprintf(stderr, "orvex-libload: %s gave no widget\n", argv[2]);
        return 1;
    }
    delete top;

    std::printf("load_seconds=%.9f\nfirst_call_seconds=%.9f\n", loadSeconds, firstCallSeconds);
    return 0;
}
