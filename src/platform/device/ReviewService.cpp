#include "platform/device/ReviewService.h"

#include "platform/core/Log.h"

namespace Platform {
namespace {

std::shared_ptr<IReviewService>& Slot() {
    static std::shared_ptr<IReviewService> service = std::make_shared<DesktopReviewService>();
    return service;
}

} // namespace

IReviewService& ReviewService::Current() {
    return *Slot();
}

void ReviewService::SetForTest(std::shared_ptr<IReviewService> service) {
    // The slot is never empty, so Current() can dereference it unchecked.
    Slot() = service ? std::move(service) : std::make_shared<DesktopReviewService>();
}

Task<ReviewRequest> DesktopReviewService::RequestReviewFlow() {
    co_await Tasks::NextFrame();
    co_return ReviewRequest{ReviewErrorCode::NoError, ReviewInfo{1}};
}

Task<ReviewErrorCode> DesktopReviewService::LaunchReviewFlow(ReviewInfo) {
    Log::Info("In-app review: there is no store on this desktop; the review flow ends without a dialog");
    co_await Tasks::NextFrame();
    co_return ReviewErrorCode::NoError;
}

Task<ReviewRequest> ReviewServiceDouble::RequestReviewFlow() {
    ++requests;
    co_await Tasks::NextFrame();
    if (requestError != ReviewErrorCode::NoError) {
        co_return ReviewRequest{requestError, std::nullopt};
    }
    // The id is the request count, failed requests included: if the first fails, the next good one
    // carries 2.
    co_return ReviewRequest{ReviewErrorCode::NoError, ReviewInfo{requests}};
}

Task<ReviewErrorCode> ReviewServiceDouble::LaunchReviewFlow(ReviewInfo) {
    ++launches;
    co_await Tasks::NextFrame();
    co_return launchError;
}

} // namespace Platform
