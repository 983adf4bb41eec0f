#include "services/sdk/store_services.h"

#include "services/device/in_app_review.h"
#include "services_fixture.h"

namespace services::test {
namespace {

using Review = ReviewErrorCode;
using Update = AppUpdateErrorCode;

class StoreServicesTest : public ServicesTest {
 protected:
  // 30 frames are 0.5 s, enough for two answers in a row, such as a request followed by its
  // launch.
  void Settle() { Frames(30); }  // the stand-ins answer after 0.2 s of real time
};

TEST_F(StoreServicesTest, LaunchDuringRequestSharesItAndAnswerIsUsedOnce) {
  std::vector<Review> requested, launched;
  InAppReview::RequestReview([&](Review code) { requested.push_back(code); });
  EXPECT_TRUE(InAppReview::IsRequesting());
  // The request is still out, so the launch waits for its answer instead of sending another: one
  // request serves both callbacks.
  InAppReview::LaunchReview([&](Review code) { launched.push_back(code); });
  Settle();
  EXPECT_EQ(StoreStandInCalls().reviewRequests, 1);
  EXPECT_EQ(StoreStandInCalls().reviewLaunches, 1);
  EXPECT_EQ(requested, std::vector<Review>{Review::NoError});
  EXPECT_EQ(launched, std::vector<Review>{Review::NoError});
  EXPECT_FALSE(InAppReview::IsReadyForLaunch());
  InAppReview::LaunchReview({});  // the answer is gone: a new request
  Settle();
  EXPECT_EQ(StoreStandInCalls().reviewRequests, 2);
}

TEST_F(StoreServicesTest, RequestWhileReadyIsIgnoredAndFailuresPassOn) {
  int called = 0;
  InAppReview::RequestReview({});
  Settle();
  ASSERT_TRUE(InAppReview::IsReadyForLaunch());
  // A request made while an answer is ready drops its callback, so a caller must not wait for it.
  InAppReview::RequestReview([&](Review) { ++called; });
  Settle();
  EXPECT_EQ(called, 0);

  StoreStandIn()._reviewLaunchResult = Review::ErrorLaunchingFlow;
  std::vector<Review> launched;
  InAppReview::LaunchReview([&](Review code) { launched.push_back(code); });
  Settle();
  StoreStandIn()._reviewRequestResult = Review::PlayStoreNotFound;
  // The failed launch used up the answer, so this call has to request again, and the launch
  // callback receives the request's error.
  InAppReview::LaunchReview([&](Review code) { launched.push_back(code); });
  Settle();
  EXPECT_EQ(launched, (std::vector<Review>{Review::ErrorLaunchingFlow, Review::PlayStoreNotFound}));
  EXPECT_FALSE(InAppReview::IsReadyForLaunch());
}

TEST_F(StoreServicesTest, UpdateQueryKeepsInformationAndAnswersTheLastCaller) {
  StoreStandIn()._updateAvailable = true;
  // The number tags the caller, which shows whose callback ran.
  std::vector<std::pair<int, Update>> answers;
  InAppUpdate::CheckForUpdateAvailability([&](Update code) { answers.emplace_back(1, code); });
  // Replaces the waiting callback of caller 1, which gets no answer at all.
  InAppUpdate::CheckForUpdateAvailability([&](Update code) { answers.emplace_back(2, code); });
  Settle();
  EXPECT_EQ(answers, (std::vector<std::pair<int, Update>>{{2, Update::NoError}}));
  ASSERT_NE(InAppUpdate::KeptUpdateInfo(), nullptr);
  EXPECT_TRUE(InAppUpdate::KeptUpdateInfo()->updateAvailable);

  StoreStandIn()._updateInfoResult = Update::ErrorApiNotAvailable;
  StoreStandIn()._updateAvailable = false;
  InAppUpdate::CheckForUpdateAvailability([&](Update code) { answers.emplace_back(3, code); });
  Settle();
  EXPECT_EQ(answers.back(), std::make_pair(3, Update::ErrorApiNotAvailable));
  EXPECT_TRUE(InAppUpdate::KeptUpdateInfo()->updateAvailable) << "a failed query keeps the earlier answer";

  bool returned = false;
  // Works from the information kept from the first query, although the latest query failed.
  InAppUpdate::StartImmediateUpdate([&] { returned = true; });
  EXPECT_FALSE(returned);
  Settle();
  EXPECT_TRUE(returned);
  EXPECT_EQ(StoreStandInCalls().updateStarts, 1);
}

}  // namespace
}  // namespace services::test
