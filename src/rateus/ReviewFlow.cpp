/*
 * Records the agreement to rate, then asks the review service for a flow and launches it. The
 * flags and the log event are handled directly in Request; the two waits on the service follow in
 * a coroutine.
 */
#include "rateus/ReviewFlow.h"

#include "notify/LoggerFactory.h"
#include "rateus/RateUsPrefs.h"
#include "shell/Common/Constants.h"

#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "platform/device/ReviewService.h"

namespace Coloring1::RateUs::ReviewFlow {

namespace {

using Platform::ReviewErrorCode;

// The warning text is taken by value, so the coroutine owns it across the waits.
Platform::Task<> RequestAndLaunch(std::string requestWarning) {
    auto request = co_await Platform::ReviewService::Current().RequestReviewFlow();
    // A reply without info also ends here, since the launch dereferences it.
    if (request.error != ReviewErrorCode::NoError || !request.info) {
        Platform::Log::Warning(requestWarning + Platform::EnumName(request.error));
        co_return;
    }
    ReviewErrorCode launched = co_await Platform::ReviewService::Current().LaunchReviewFlow(*request.info);
    if (launched != ReviewErrorCode::NoError) {
        Platform::Log::Warning(LAUNCH_WARNING + Platform::EnumName(launched));
    }
}

} // namespace

Platform::Task<> Request(std::string requestWarning) {
    // The first agreement sets the rate flag; the second finds it set and sets the review flag, as
    // do later ones.
    if (RateUsPrefs::GetRateYesStatus()) {
        RateUsPrefs::SetReviewYesStatus();
    } else {
        RateUsPrefs::SetRateYesStatus();
    }
    Corvelle::Utils::LogUtils::LoggerFactory::GetInstance().Log(Common::Constants::rateUs, Common::Constants::native);
    return RequestAndLaunch(std::move(requestWarning));
}

} // namespace Coloring1::RateUs::ReviewFlow
