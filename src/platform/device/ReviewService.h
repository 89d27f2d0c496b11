#pragma once
// ReviewService: the store's in-app review flow (request, then launch). No store service exists on a
// desktop: the stand-in completes both steps without showing anything, as the store does when it chooses
// not to show its dialog, and logs that. ReviewServiceDouble can fail each step with each error code.

#include "platform/net/Task.h"

#include <memory>
#include <optional>

namespace Platform {

enum class ReviewErrorCode { NoError = 0, ErrorRequestingFlow = 1, ErrorLaunchingFlow = 2, PlayStoreNotFound = 3 };

struct ReviewInfo {
    int id = 0;
};

struct ReviewRequest {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::optional<ReviewInfo> info; // present when there is no error
};

class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual Task<ReviewRequest> RequestReviewFlow() = 0;
    virtual Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) = 0;
};

class ReviewService {
public:
    static IReviewService& Current();
    static void SetForTest(std::shared_ptr<IReviewService> service); // nullptr restores the stand-in
};

class DesktopReviewService final : public IReviewService {
public:
    Task<ReviewRequest> RequestReviewFlow() override;
    Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) override;
};

class ReviewServiceDouble final : public IReviewService {
public:
    ReviewErrorCode requestError = ReviewErrorCode::NoError;
    ReviewErrorCode launchError = ReviewErrorCode::NoError;
    int requests = 0;
    int launches = 0;

    Task<ReviewRequest> RequestReviewFlow() override;
    Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info) override;
};

} // namespace Platform
