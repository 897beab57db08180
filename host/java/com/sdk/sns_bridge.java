package com.sdk;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * The platform's social, advertising, notification and score services as the desktop host plays
 * them. Every call prints one line with its arguments on standard output and is kept in a list
 * that a test can read ({@link #takeCalls}).
 *
 * <p>A share ({@code share_get_gem}, {@code share_continue}) answers {@link #share_back} and a
 * rewarded advert ({@code watch_ad_continue}, {@code watch_ad_continue2}) answers
 * {@link #free_continue_back} when its result is "ok", and answers nothing when it is "refuse".
 * The results come from the system properties {@code vorlap.share.result} and
 * {@code vorlap.ad.result} (default "ok"), or from {@link #setShareResult} and
 * {@link #setAdResult}. Answers are given on the calling thread, or on a worker thread of this
 * class when {@code vorlap.answer.thread} is "worker" or {@link #setAnswerOnWorker} says so, as a
 * device delivers them from its own threads.
 */
public final class sns_bridge {
    /** Advert slots that {@code show_ad_by_index} and {@code hide_ad_by_index} know: 0 to 3. */
    public static final int AD_SLOTS = 4;

    private static final List<String> calls = new ArrayList<>();
    private static final ExecutorService worker = Executors.newSingleThreadExecutor(r -> {
        Thread t = new Thread(r, "sns_bridge-answers");
        t.setDaemon(true);
        return t;
    });
    private static volatile String shareResult;
    private static volatile String adResult;
    private static volatile Boolean answerOnWorker;
    private static volatile int canShare = 1;

    private sns_bridge() {}

    /** The game host's answer when a share has succeeded. */
    public static native void share_back();

    /** The game host's answer when a rewarded advert has earned its reward. */
    public static native void free_continue_back();

    public static String get_version() {
        record("get_version()");
        // The desktop is no store build; null unless the property names one.
        return System.getProperty("vorlap.sns.version");
    }

    public static int can_share() {
        record("can_share()");
        return canShare;
    }

    public static int get_ad_offset() {
        record("get_ad_offset()");
        return 0;
    }

    public static void end_game() { record("end_game()"); }

    public static void more_game() { record("more_game()"); }

    public static void report_score(int category, int value) {
        record("report_score(" + category + ", " + value + ")");
    }

    public static void open_sns() { record("open_sns()"); }

    public static void add_notify(int type, int seconds) {
        record("add_notify(" + type + ", " + seconds + ")");
    }

    public static void show_interstitial_ad() { record("show_interstitial_ad()"); }

    public static void show_offer_wall() { record("show_offer_wall()"); }

    public static void show_ad_by_index(int index) {
        record("show_ad_by_index(" + index + ")");
        checkSlot(index);
    }

    public static void hide_ad_by_index(int index) {
        record("hide_ad_by_index(" + index + ")");
        checkSlot(index);
    }

    public static void show_web_view(int index) { record("show_web_view(" + index + ")"); }

    public static void share_continue() {
        record("share_continue()");
        answer(shareOk(), sns_bridge::share_back, "share");
    }

    public static void watch_ad_continue() {
        record("watch_ad_continue()");
        answer(adOk(), sns_bridge::free_continue_back, "advert");
    }

    public static void watch_ad_continue2() {
        record("watch_ad_continue2()");
        answer(adOk(), sns_bridge::free_continue_back, "advert");
    }

    public static void share_get_gem() {
        record("share_get_gem()");
        answer(shareOk(), sns_bridge::share_back, "share");
    }

    public static void wxsendTextContent(String text) { record("wxsendTextContent(" + q(text) + ")"); }

    public static void wxsendImageContent(String text) { record("wxsendImageContent(" + q(text) + ")"); }

    public static void wxsendLinkContent(String a, String b, String c, String d) {
        record("wxsendLinkContent(" + q(a) + ", " + q(b) + ", " + q(c) + ", " + q(d) + ")");
    }

    public static void wblogin() { record("wblogin()"); }

    public static void wbshare_text(String text) { record("wbshare_text(" + q(text) + ")"); }

    public static void wbshare_image(String text) { record("wbshare_image(" + q(text) + ")"); }

    public static void wbshare_media(String a, String b, String c, String d) {
        record("wbshare_media(" + q(a) + ", " + q(b) + ", " + q(c) + ", " + q(d) + ")");
    }

    public static void fblogin() { record("fblogin()"); }

    public static void fbshare_text(String text) { record("fbshare_text(" + q(text) + ")"); }

    public static void fbshare_image(String text, String path) {
        record("fbshare_image(" + q(text) + ", " + q(path) + ")");
    }

    public static void fbshare_media(String a, String b, String c, String d) {
        record("fbshare_media(" + q(a) + ", " + q(b) + ", " + q(c) + ", " + q(d) + ")");
    }

    public static void twlogin() { record("twlogin()"); }

    public static void twshare_text(String text) { record("twshare_text(" + q(text) + ")"); }

    public static void twshare_image(String a, String b) { record("twshare_image(" + q(a) + ", " + q(b) + ")"); }

    public static void twshare_media(String a, String b, String c, String d) {
        record("twshare_media(" + q(a) + ", " + q(b) + ", " + q(c) + ", " + q(d) + ")");
    }

    // ---- Settings of the desktop stand-in ----

    /** "ok" or "refuse"; null goes back to the property. */
    public static void setShareResult(String result) { shareResult = result; }

    /** "ok" or "refuse"; null goes back to the property. */
    public static void setAdResult(String result) { adResult = result; }

    /** True: answers come from this class's worker thread; null goes back to the property. */
    public static void setAnswerOnWorker(Boolean onWorker) { answerOnWorker = onWorker; }

    /** What {@code can_share} answers: non-zero when sharing is possible. */
    public static void setCanShare(int value) { canShare = value; }

    /** Waits until every answer handed to the worker thread has been given. */
    public static void awaitAnswers() throws InterruptedException, ExecutionException {
        worker.submit(() -> {}).get();
    }

    /** The calls made since the last time, one per line, and forgets them. */
    public static String takeCalls() {
        synchronized (calls) {
            String all = String.join("\n", calls);
            calls.clear();
            return all;
        }
    }

    // ---- Inner working ----

    private static void record(String call) {
        System.out.println("sns_bridge: " + call);
        synchronized (calls) {
            calls.add(call);
        }
    }

    private static boolean shareOk() {
        return "ok".equals(setting(shareResult, "vorlap.share.result"));
    }

    private static boolean adOk() {
        return "ok".equals(setting(adResult, "vorlap.ad.result"));
    }

    private static String setting(String override, String property) {
        return override != null ? override : System.getProperty(property, "ok");
    }

    private static void answer(boolean ok, Runnable callback, String what) {
        if (!ok) {
            System.out.println("sns_bridge: " + what + " refused, no answer");
            return;
        }
        Boolean onWorker = answerOnWorker;
        if (onWorker == null) onWorker = "worker".equals(System.getProperty("vorlap.answer.thread"));
        if (onWorker) {
            worker.execute(callback);
        } else {
            callback.run();
        }
    }

    private static void checkSlot(int index) {
        if (index < 0 || index >= AD_SLOTS)
            throw new IllegalArgumentException(
                "no advert slot " + index + " (the desktop has 0 to " + (AD_SLOTS - 1) + ")");
    }

    private static String q(String text) {
        return text == null ? "null" : "\"" + text + "\"";
    }
}
