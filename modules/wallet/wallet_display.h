#pragma once
// Shows one amount of one wallet and follows its changes; can punch the wallet's icon when money
// comes in or goes out (never on a reset).

#include "engine/core/handle.h"
#include "engine/ui/image.h"
#include "modules/shared/progress_display.h"
#include "modules/wallet/wallet.h"

#include <memory>
#include <string>

namespace Loomwork::Modules::WalletSystem {

class WalletDisplay : public Shared::ProgressDisplay<Wallet> {
    KORVEND_COMPONENT(WalletDisplay)
public:
    enum class WalletDisplayType : int { MainValue = 0, CurrentGameValue = 1 };
    static constexpr const char* WalletDisplayTypeNames[] = {"MainValue", "CurrentGameValue"};

    WalletDisplayType type = WalletDisplayType::MainValue;
    std::shared_ptr<Wallet> wallet;
    Engine::Ref<Engine::Image> walletImage;
    bool animateWhenUpdated = false;
    Engine::Ref<Engine::GameObject> iconToAnimate;

    WalletDisplay() : ProgressDisplay("wallet") {}

    void Describe(Engine::FieldVisitor& v) override
    {
        BaseDisplay::Describe(v);
        v.Enum("type", type, WalletDisplayTypeNames);
        v("wallet", wallet)("walletImage", walletImage)("animateWhenUpdated", animateWhenUpdated)("iconToAnimate",
                                                                                                  iconToAnimate);
    }

    // "Wallet Display => " and the wallet's name.
    std::string GetDisplayName() const override;

protected:
    void Start() override;
    const std::shared_ptr<Wallet>& Shown() const override { return wallet; }
    std::function<void()> Follow(Wallet& shown) override;

private:
    void OnModified(const WalletModifyData& data);
    void Punch();
};

} // namespace Loomwork::Modules::WalletSystem
