/*
 * Shows one of a wallet's two amounts as text and keeps it current. Follow subscribes to the event
 * that matches `type` and writes the present amount at once; later events reach OnModified, which
 * rewrites the text and may call Punch.
 */
#include "modules/wallet/wallet_display.h"

#include "engine/tween/transform_tweens.h"

namespace Loomwork::Modules::WalletSystem {

std::string WalletDisplay::GetDisplayName() const
{
    return "Wallet Display => " + (wallet ? wallet->WalletName() : std::string("(no wallet)"));
}

void WalletDisplay::Start()
{
    if (walletImage && wallet) walletImage->sprite = wallet->WalletSprite();
}

std::function<void()> WalletDisplay::Follow(Wallet& shown)
{
    // The handler tests its reference on each event, so it does nothing once the display no longer
    // resolves.
    auto handler = [self = Engine::Ref<WalletDisplay>(this)](const WalletModifyData& data) {
        if (self) self->OnModified(data);
    };
    if (type == WalletDisplayType::CurrentGameValue) {
        auto stop = Listen(shown.OnCurrentGameAmountModified, handler);
        UpdateText(FormatNumber(shown.CurrentGameAmount()));
        return stop;
    }
    auto stop = Listen(shown.OnWalletModified, handler);
    UpdateText(FormatNumber(shown.CurrentAmount()));
    return stop;
}

void WalletDisplay::OnModified(const WalletModifyData& data)
{
    UpdateText(FormatNumber(data.CurrentAmount));
    if (animateWhenUpdated && data.Operation != Shared::ModifyOperation::Reset && iconToAnimate) Punch();
}

void WalletDisplay::Punch()
{
    Engine::Transform& icon = iconToAnimate->transform();
    // A punch still running is ended and the scale put back to 1, so quick changes don't build on
    // a half-scaled icon.
    Engine::KillTweensOf(icon, false);
    icon.SetLocalScale({1, 1, 1});
    Engine::PunchScale(icon, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

} // namespace Loomwork::Modules::WalletSystem
