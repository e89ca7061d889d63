#pragma once
// Loads every listed saved value when the framework sets up and writes the changed ones when it
// saves. A saved value that is not listed is never loaded or written here.

#include "core/setup.h"
#include "engine/core/component.h"
#include "modules/save_value/base_save_value.h"

#include <memory>
#include <vector>

namespace Loomwork::Modules::SaveValueSystem {

class SaveValueManager : public Engine::Component, public Core::ISetup, public Core::ISave {
    KORVEND_COMPONENT(SaveValueManager)
public:
    std::vector<std::shared_ptr<BaseSaveValue>> saveValues;

    void Describe(Engine::FieldVisitor& v) override { v("saveValues", saveValues); }

    // Loads each listed value, in order; entries that name no value are dropped with an error.
    void Setup(Core::LoomworkManager& manager) override;
    void Save() override;
};

} // namespace Loomwork::Modules::SaveValueSystem
