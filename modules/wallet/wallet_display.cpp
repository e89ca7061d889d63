#include "modules/wallet/wallet_display.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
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

void WalletDisplay::OnEnable()
{
    if (!wallet) {
        // Once per display: it is enabled again with every menu that shows it.
        if (!_reportedMissing)
            Engine::Log::Error("WalletDisplay '" + gameObject().Path() + "': no wallet is set; it shows nothing");
        _reportedMissing = true;
        return;
    }
    _listened = wallet;
    _listenedType = type;
    auto handler = [self = Engine::Ref<WalletDisplay>(this)](const WalletModifyData& data) {
        if (self) self->OnModified(data);
    };
    if (type == WalletDisplayType::CurrentGameValue) {
        _listener = _listened->OnCurrentGameAmountModified.Add(handler);
        UpdateText(FormatNumber(_listened->CurrentGameAmount()));
    } else {
        _listener = _listened->OnWalletModified.Add(handler);
        UpdateText(FormatNumber(_listened->CurrentAmount()));
    }
}

void WalletDisplay::OnDisable()
{
    if (!_listened) return;
    if (_listenedType == WalletDisplayType::CurrentGameValue)
        _listened->OnCurrentGameAmountModified.Remove(_listener);
    else
        _listened->OnWalletModified.Remove(_listener);
    _listened.reset();
    _listener = 0;
}

void WalletDisplay::OnModified(const WalletModifyData& data)
{
    UpdateText(FormatNumber(data.CurrentAmount));
    if (animateWhenUpdated && data.Operation != Shared::ModifyOperation::Reset && iconToAnimate) Punch();
}

void WalletDisplay::Punch()
{
    Engine::Transform& icon = iconToAnimate->transform();
    Engine::KillTweensOf(icon, false);
    icon.SetLocalScale({1, 1, 1});
    Engine::PunchScale(icon, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1);
}

} // namespace Loomwork::Modules::WalletSystem
