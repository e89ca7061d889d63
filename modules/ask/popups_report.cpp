/*
 * Adds a report section whose callback looks up both popup managers when it is invoked, not when
 * it is added. Either manager may be absent at that time.
 */
#include "modules/ask/popups_report.h"

#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "modules/ask/ask_manager.h"
#include "modules/notification/notification_manager.h"

#include <string>

namespace Loomwork::Modules::AskSystem {
namespace {

// A default-constructed json value is null, which is how empty text is reported.
nlohmann::json TextOrNull(const std::string& text) { return text.empty() ? nlohmann::json() : nlohmann::json(text); }

} // namespace

void AddPopupsReport(Engine::Runtime& runtime)
{
    runtime.Service<Engine::ReportSections>().Add("popups", [] {
        using NotificationSystem::NotificationManager;
        // A manager without an Instance yields an empty string, so it reads the same as one
        // showing nothing.
        return nlohmann::json{
            {"question", TextOrNull(AskManager::Instance ? AskManager::Instance->ShownText() : "")},
            {"notification",
             TextOrNull(NotificationManager::Instance ? NotificationManager::Instance->ShownText() : "")},
        };
    });
}

} // namespace Loomwork::Modules::AskSystem
