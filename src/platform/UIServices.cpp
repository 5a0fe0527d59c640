#include "platform/UIServices.h"

#include "platform/QtUIServices.h"

namespace {
std::unique_ptr<UIServices>& current()
{
    static std::unique_ptr<UIServices> services;
    return services;
}
} // namespace

UIServices::~UIServices() = default;

bool UIServices::ShowPrintDialog(QPrinter&, QWidget*)
{
    return false;
}

bool UIServices::ShowPageSetup(QPrinter&, QWidget*)
{
    return false;
}

QString UIServices::PromptForName(QWidget* parent, const QString& caption, const QString& initial)
{
    return PromptText(parent, QString(), caption, initial);
}

UIServices& UIServices::Get()
{
    auto& s = current();
    if (!s)
        s = std::make_unique<QtUIServices>();
    return *s;
}

std::unique_ptr<UIServices> UIServices::Install(std::unique_ptr<UIServices> services)
{
    auto previous = std::move(current());
    current() = std::move(services);
    return previous;
}
