#include "kittranslator.h"

#include <QTranslator>

namespace Zent {

namespace {

const char translatorName[] = "qorvex1-kit-translator";
const char englishTexts[] = ":/qorvex1/translations/qorvex1_en.qm";

} // namespace

bool installKitTranslator(QCoreApplication *app)
{
    if (!app)
        return false;
    // The translator is the application's child: found again, it is not installed twice.
    if (app->findChild<QTranslator *>(QLatin1String(translatorName), Qt::FindDirectChildrenOnly))
        return true;
    auto *translator = new QTranslator(app);
    translator->setObjectName(QLatin1String(translatorName));
    if (!translator->load(QLatin1String(englishTexts)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace Zent
