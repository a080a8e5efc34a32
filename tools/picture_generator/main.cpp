// Writes every picture of the user interface into a resources folder, under the file names of the
// picture catalogue; optionally composes a contact sheet of the whole set.
#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <exception>

#include "assets/PictureCatalogue.h"
#include "tools/picture_generator/BadgePainter.h"
#include "tools/picture_generator/BarPainter.h"
#include "tools/picture_generator/ButtonSkinPainter.h"
#include "tools/picture_generator/ContactSheet.h"
#include "tools/picture_generator/ControlPainter.h"
#include "tools/picture_generator/DecorationPainter.h"
#include "tools/picture_generator/FlagPainter.h"
#include "tools/picture_generator/IconPainter.h"
#include "tools/picture_generator/PictureFile.h"
#include "tools/picture_generator/PictureSet.h"
#include "tools/picture_generator/SymbolPainter.h"

namespace {

// Fills one picture set from every painter, checks it, then renders each catalogue entry in
// catalogue order: written into the folder when --out is given, and kept for the contact sheet
// when its name holds the --only text. Every failure prints one line to stderr and returns 1 at
// once, so no later picture is written after an earlier one fails.
int run(const QCommandLineParser& args) {
    QTextStream err(stderr);
    picgen::PictureSet set;
    picgen::FlagPainter::addTo(set);
    picgen::SymbolPainter::addTo(set);
    picgen::ButtonSkinPainter::addTo(set);
    picgen::BarPainter::addTo(set);
    picgen::ControlPainter::addTo(set);
    picgen::IconPainter::addTo(set);
    picgen::BadgePainter::addTo(set);
    picgen::DecorationPainter::addTo(set);
    // A non-empty list stops the run here, before any output folder is made or any file written.
    const QStringList problems = set.mismatches();
    if (!problems.isEmpty()) {
        err << problems.join(QLatin1Char('\n')) << '\n';
        return 1;
    }

    const QString outDir = args.value(QStringLiteral("out"));
    // An empty --out skips both the folder and every file write; each picture is still rendered
    // and checked for emptiness.
    if (!outDir.isEmpty() && !QDir().mkpath(outDir)) {
        err << "cannot make " << outDir << '\n';
        return 1;
    }
    std::vector<picgen::ContactSheet::Item> items;
    const QString filter = args.value(QStringLiteral("only"));
    for (const assets::PictureEntry& entry : assets::kPictureCatalogue) {
        const QString name = QString::fromLatin1(entry.accessor);
        const QImage image = set.render(name);
        if (image.isNull()) {
            err << "empty picture: " << name << '\n';
            return 1;
        }
        if (!outDir.isEmpty()) {
            const QString path = QDir(outDir).filePath(QString::fromLatin1(entry.fileName));
            const QString failure = picgen::PictureFile::write(image, path);
            if (!failure.isEmpty()) {
                err << path << ": " << failure << '\n';
                return 1;
            }
        }
        // An empty --only keeps every picture; otherwise the test is a case-sensitive substring
        // match on the accessor name, not on the file name.
        if (filter.isEmpty() || name.contains(filter)) items.push_back({name, image});
    }

    const QString sheetPath = args.value(QStringLiteral("contact-sheet"));
    if (!sheetPath.isEmpty()) {
        // The option defaults to "1"; text that is not a number converts to 0 through toInt and is
        // passed on as is.
        const int zoom = args.value(QStringLiteral("zoom")).toInt();
        // The sheet holds only the filtered items, in catalogue order.
        if (!picgen::ContactSheet::compose(items, zoom).save(sheetPath)) {
            err << "cannot write " << sheetPath << '\n';
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a platform chosen, the offscreen one lets QGuiApplication start with no display; a
    // QT_QPA_PLATFORM already set is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Draws the pictures of the user interface."));
    args.addHelpOption();
    args.addOption({QStringLiteral("out"), QStringLiteral("Write every picture into <folder>."),
                    QStringLiteral("folder")});
    args.addOption({QStringLiteral("contact-sheet"),
                    QStringLiteral("Compose the whole set into one picture <file>."),
                    QStringLiteral("file")});
    args.addOption({QStringLiteral("zoom"),
                    QStringLiteral("Magnify the pictures on the contact sheet <n> times."),
                    QStringLiteral("n"), QStringLiteral("1")});
    args.addOption({QStringLiteral("only"),
                    QStringLiteral("Show only pictures whose name holds <text> on the sheet."),
                    QStringLiteral("text")});
    // process() ends the program itself for --help or an unknown option, so run is reached only
    // with options that parsed.
    args.process(app);
    // Exceptions thrown while painting or rendering become one stderr line and exit code 1.
    try {
        return run(args);
    } catch (const std::exception& e) {
        QTextStream(stderr) << e.what() << '\n';
        return 1;
    }
}
