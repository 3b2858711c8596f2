/*
 * Holds at most one scheduled reminder and starts a child process to show it once it is due. Poll
 * drives this on the main thread: it compares the clock with the due time, calls Show, and on a
 * later call collects the answer. Show starts the process and a detached thread that reads its
 * output. The two sides share one Shown object, whose finished flag hands the result back. Without
 * regular Poll calls nothing appears and no choice is reported.
 */
#include "platform/services/DesktopNotificationService.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"

extern char** environ;

namespace platform {

namespace {
// notify-send prints this key when the player picks the action: the label "Play" is passed as
// --action=open=Play, and the reader looks for "open" in the output.
constexpr const char* ACTION_KEY = "open";
}

// The pid and the notification are set before the reader thread starts and stay unchanged; only
// the two atomics are written while it runs.
struct DesktopNotificationService::Shown {
    pid_t pid = 0;
    engine::services::LocalNotification notification;
    std::atomic<bool> chosen{false};
    std::atomic<bool> finished{false};
};

DesktopNotificationService::DesktopNotificationService(std::string program)
    : m_program(std::move(program)) {}

DesktopNotificationService::~DesktopNotificationService() {
    RemoveAllDeliveredNotifications();
}

void DesktopNotificationService::RemoveAllDeliveredNotifications() {
    // notify-send waits for the player while its reminder is on screen; ending it withdraws
    // the reminder's action from the game.
    if (m_shown && !m_shown->finished) kill(m_shown->pid, SIGTERM);
    // The reader thread holds its own share, so it can still collect the ended process, but Poll
    // no longer sees its answer.
    m_shown.reset();
}

void DesktopNotificationService::ScheduleNotification(
    const engine::services::LocalNotification& notification, double delaySeconds,
    bool repeatDaily) {
    const engine::DateTime now = engine::Clock::UtcNow();
    const auto due = now.AddSeconds(delaySeconds < 0.0 ? 0.0 : delaySeconds);
    if (!due) throw std::runtime_error("the reminder's time is out of range");
    // Replaces any reminder already pending; when the range check above throws, the earlier one
    // stays.
    m_pending = Pending{notification, *due, repeatDaily};
}

std::optional<engine::DateTime> DesktopNotificationService::dueTime() const {
    if (!m_pending) return std::nullopt;
    return m_pending->due;
}

void DesktopNotificationService::Poll() {
    if (m_pending && engine::Clock::UtcNow() >= m_pending->due) {
        // Show receives a reference into m_pending, so the reset below has to come after it.
        Show(m_pending->notification);
        if (m_pending->repeatDaily) {
            // Counted from the planned time, not from now: due at 18:00 and polled at 18:07, the
            // next is due at 18:00 tomorrow.
            m_pending->due = m_pending->due.AddDays(1).value_or(m_pending->due);
        } else {
            m_pending.reset();
        }
    }
    if (m_shown && m_shown->finished) {
        const bool chosen = m_shown->chosen;
        const engine::services::LocalNotification notification = m_shown->notification;
        // The answer is copied out and the slot cleared before the callbacks, so a Poll made from
        // one of them cannot report the same choice twice.
        m_shown.reset();
        if (chosen) {
            if (m_onChosen) m_onChosen();
            OnNotificationOpened.Raise(notification);
        }
    }
}

void DesktopNotificationService::Show(const engine::services::LocalNotification& notification) {
    RemoveAllDeliveredNotifications();
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The pipe becomes the child's standard output; this copy must be made before the original
    // ends are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Every text is one argument of its own: nothing reaches a shell.
    std::vector<std::string> args = {
        m_program,
        "--app-name=Tessel",
        "--icon=input-gaming",
        "--wait",
        std::string("--action=") + ACTION_KEY + "=" + notification.action,
        "--",
        notification.title,
        notification.body};
    // These pointers lead into the strings of args, which must stay unchanged until the spawn
    // returns.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, m_program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // If the parent kept its write end open, the reader would never see the end of the output.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        if (!m_missingReported) {
            engine::Log::Info("No desktop reminders: '" + m_program + "' could not be started");
            m_missingReported = true;
        }
        return;
    }
    auto shown = std::make_shared<Shown>();
    shown->pid = pid;
    shown->notification = notification;
    m_shown = shown;
    // The answer comes when the player acts on the reminder, or never; a thread waits for it
    // and the main thread picks it up in Poll.
    std::thread([shown, fd = out[0]] {
        std::string answer;
        char buffer[256];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
            answer.append(buffer, static_cast<size_t>(n));
        close(fd);
        int status = 0;
        waitpid(shown->pid, &status, 0);
        shown->chosen = answer.find(ACTION_KEY) != std::string::npos;
        // Set last: once Poll sees it, chosen already has its final value.
        shown->finished = true;
    }).detach();
}

}  // namespace platform
