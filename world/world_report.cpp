/*
 * Adds two JSON sections to the report service and takes them out again. Each section is a
 * callback that searches the runtime for live objects when it is called, so it reflects that
 * moment and not the time of registration.
 */
#include "world/world_report.h"

#include "engine/core/runtime.h"
#include "engine/platform/report_sections.h"
#include "world/buttons_manager.h"
#include "world/game_button.h"
#include "world/purchase_button.h"

namespace Korvend::World {

void AddWorldReportSections(Engine::Runtime& runtime)
{
    auto& sections = runtime.Service<Engine::ReportSections>();
    // The callback holds the runtime by reference, so the section must be removed before the
    // runtime goes away.
    sections.Add("buttons", [&runtime] {
        // Made an array explicitly, so a scene without buttons gives [] and not null.
        nlohmann::json list = nlohmann::json::array();
        for (GameButton* b : runtime.FindObjectsOfType<GameButton>()) {
            if (b->gameObject().IsDestroyed()) continue;
            // A button without a safe area is reported as "board", wherever it lies.
            list.push_back({{"level", b->Level()},
                            {"value", b->Value()},
                            {"template", b->ButtonTypeIndex()},
                            {"place", b->CurrentSafeArea() ? "holder" : "board"},
                            {"position", {b->transform().position().x, b->transform().position().y}}});
        }
        return list;
    });
    sections.Add("purchases", [&runtime] {
        nlohmann::json out = nlohmann::json::object();
        // Entries are keyed by object name, so each purchase button needs a name of its own to
        // keep a separate entry.
        for (PurchaseButtonButton* p : runtime.FindObjectsOfType<PurchaseButtonButton>())
            out[p->gameObject().name()] = {{"bought", p->PurchaseCount()}, {"price", p->GetCost()}};
        return out;
    });
}

void RemoveWorldReportSections(Engine::Runtime& runtime)
{
    auto& sections = runtime.Service<Engine::ReportSections>();
    // These names must match the ones used when adding.
    sections.Remove("buttons");
    sections.Remove("purchases");
}

} // namespace Korvend::World
