#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/gui/Picture.h"

// The name of every accessor, by family; each names one entry of the picture catalogue
// (assets/PictureCatalogue.h), which holds its file name.
// clang-format off
#define SV_PICTURE_ACCESSORS(X) \
    /* Team flags */ \
    X(CRO_L) X(CRO_M) X(CRO_S) X(CZE_L) X(CZE_M) X(CZE_S) X(DEN_L) X(DEN_M) X(DEN_S) X(ENG_L) \
    X(ENG_M) X(ENG_S) X(ESP_L) X(ESP_M) X(ESP_S) X(FRA_L) X(FRA_M) X(FRA_S) X(GER_L) X(GER_M) \
    X(GER_S) X(GRE_L) X(GRE_M) X(GRE_S) X(IRL_L) X(IRL_M) X(IRL_S) X(ITA_L) X(ITA_M) X(ITA_S) \
    X(NED_L) X(NED_M) X(NED_S) X(POL_L) X(POL_M) X(POL_S) X(POR_L) X(POR_M) X(POR_S) X(RUS_L) \
    X(RUS_M) X(RUS_S) X(SWE_L) X(SWE_M) X(SWE_S) X(UKR_L) X(UKR_M) X(UKR_S) \
    /* Placeholder flags */ \
    X(unknown_flag_L) X(unknown_flag_M) X(unknown_flag_S) \
    /* Event symbols */ \
    X(kEventGA_S) X(kEventGA_M) X(kEventGP_S) X(kEventGP_M) X(kEventGPPS_S) X(kEventGPPS_M) \
    X(kEventGS_S) X(kEventGS_M) X(kEventIN_S) X(kEventIN_M) X(kEventOUT_S) X(kEventOUT_M) \
    X(kEventPK_S) X(kEventPK_M) X(kEventPKPS_S) X(kEventPKPS_M) X(kEventRC_S) X(kEventRC_M) \
    X(kEventT1E_S) X(kEventT1E_M) X(kEventT1S_S) X(kEventT1S_M) X(kEventT2E_S) X(kEventT2E_M) \
    X(kEventT2S_S) X(kEventT2S_M) X(kEventTE1E_S) X(kEventTE1E_M) X(kEventTE1S_S) \
    X(kEventTE1S_M) X(kEventTE2E_S) X(kEventTE2E_M) X(kEventTE2S_S) X(kEventTE2S_M) \
    X(kEventTEPE_S) X(kEventTEPE_M) X(kEventTEPS_S) X(kEventTEPS_M) X(kEventTME_S) \
    X(kEventTME_M) X(kEventYC_S) X(kEventYC_M) X(kEventYRC_S) X(kEventYRC_M) \
    /* Role symbols */ \
    X(kRoleDF_S) X(kRoleDF_M) X(kRoleFW_S) X(kRoleFW_M) X(kRoleGK_S) X(kRoleGK_M) X(kRoleMF_S) \
    X(kRoleMF_M) \
    /* Statistic symbols */ \
    X(kStatAutoGoals_S) X(kStatAutoGoals_M) X(kStatChanges_S) X(kStatChanges_M) \
    X(kStatCornersKiks_S) X(kStatCornersKiks_M) X(kStatFoulsCommitted_S) \
    X(kStatFoulsCommitted_M) X(kStatFoulsSuffered_S) X(kStatFoulsSuffered_M) X(kStatFreeKiks_S) \
    X(kStatFreeKiks_M) X(kStatGoals_S) X(kStatGoals_M) X(kStatOffSides_S) X(kStatOffSides_M) \
    X(kStatPenalty_S) X(kStatPenalty_M) X(kStatPenaltyStage_S) X(kStatPenaltyStage_M) \
    X(kStatPossession_S) X(kStatPossession_M) X(kStatReds_S) X(kStatReds_M) X(kStatShots_S) \
    X(kStatShots_M) X(kStatYellows_S) X(kStatYellows_M) X(kStatYellowsReds_S) \
    X(kStatYellowsReds_M) \
    /* Button skins */ \
    X(Button_bg_ActionBarPlastic) X(Button_bg_embossed_white) X(Button_bg_Label) \
    X(Button_bg_Plastic) X(Button_bg_PlasticSquared) X(Button_bg_RoundTextured) \
    X(Button_bg_Switch) X(ButtonPopupMenu_bg_Plastic) \
    /* Menu indicators */ \
    X(MenuIndicator_DoubleArrow) X(MenuIndicator_downArrow) X(MenuIndicator_leftArrow) \
    X(MenuIndicator_rightArrow) X(MenuIndicator_upArrow) \
    /* Toolbar and control skins */ \
    X(Toolbar_bg_ActionBarLeopard) X(Toolbar_bg_BottomActionBarLeopard) X(Toolbar_bg_leopard) \
    X(Toolbar_bg_leopardFull) X(Toolbar_bg_tiger) X(Toolbar_bg_TopActionBarLeopard) \
    X(ToolbarButton_bg_Gnome) X(ToolbarButton_bg_Leopard) X(ToolbarSeparator_bg_Leopard) \
    X(SearchField_bg) X(window_resize_grip) X(shadow_bg_up_80) X(shadow_bg_down_80) \
    /* Bar backgrounds */ \
    X(bg_groupbox_darker_25) X(bg_leopard_bottomwindowbar) X(bg_leopard_commandbar_dark) \
    X(bg_leopard_commandbar_light) \
    /* Page buttons */ \
    X(button_matchdetail) X(button_calendar) X(button_groupsstage) X(button_secondstage) \
    X(button_options) X(button_matchdetail_on) X(button_calendar_on) X(button_groupsstage_on) \
    X(button_secondstage_on) X(button_options_on) \
    /* Update button states */ \
    X(button_update) X(icon_16_black_gear) X(icon_16_black_globe) X(icon_16_black_info) \
    /* Match navigation arrows */ \
    X(icon_16_arrowfirst) X(icon_16_arrowprev) X(icon_16_arrownext) X(icon_16_arrowlast) \
    /* Link, share and logo buttons */ \
    X(share_fb) X(share_gp) X(share_tw) X(paypal_donate_card) X(donate_cards) \
    X(donate_2cards_singleline) X(ios_version) X(quorvan_logo_e) X(icon_add_squared) \
    /* Sound buttons */ \
    X(audio_effects_icons_airhorn) X(audio_effects_icons_airhorn_on) \
    X(audio_effects_icons_anthem1) X(audio_effects_icons_anthem2) X(audio_effects_icons_crow) \
    X(audio_effects_icons_hands) \
    /* Table backdrop */ \
    X(Default_desktop_off) \
    /* Cell decorations */ \
    X(flag_effect_sx) X(groupinfo_effect_1) X(groupinfo_effect_2) X(score_box_off) \
    X(score_box_on) X(soccer_ball)
// clang-format on

// One accessor per picture of the resources folder. The first call that finds the file loads it;
// from then on every call returns that same picture without touching the file. While the file is
// missing or unreadable (or there is no resources folder) the accessor answers nil, and the next
// call tries again. Never raises.
#define SV_DECLARE_PICTURE_ACCESSOR(name) pf::Ref<pf::Picture> name();
SV_PICTURE_ACCESSORS(SV_DECLARE_PICTURE_ACCESSOR)
#undef SV_DECLARE_PICTURE_ACCESSOR

// Starts reading the picture of the accessor so named on a thread of its own, for a large picture
// needed soon: the accessor's first call then finds it read, or waits for the rest. Nothing for an
// unknown name. Called from the thread that calls the accessors.
void prefetchPicture(const char* accessor);

// Starts reading the pictures of the accessors so named, in that order, on one thread of its own:
// their first calls then find them read, or wait for the rest. Unknown names are passed over.
// Called from the thread that calls the accessors.
void readPicturesAhead(const std::vector<const char*>& accessors);

// The same for the accessors themselves; a function that is no accessor is passed over.
using PictureAccessor = pf::Ref<pf::Picture> (*)();
void readPicturesAhead(const std::vector<PictureAccessor>& accessors);
