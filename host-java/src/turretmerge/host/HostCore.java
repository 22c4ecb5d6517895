package turretmerge.host;

import java.net.URI;
import java.net.http.HttpClient;
import java.net.http.HttpRequest;
import java.net.http.HttpResponse;
import java.nio.charset.StandardCharsets;
import java.time.Duration;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.Executors;
import java.util.concurrent.ScheduledExecutorService;
import java.util.concurrent.TimeUnit;
import java.io.IOException;
import pers.study.android2vexa.AndroidSendMessageToVexaListener;

/**
 * The desktop host's inner working. Settings come from the system property
 * "turretmerge.host.settings" (the JSON of the host settings file: "appInfo",
 * "rewardVideo"), read again whenever it changes. Every message for the game
 * goes through one host thread, in order, as a phone's main looper would
 * deliver it; until a listener is registered messages wait.
 */
public final class HostCore {
    public static final String SETTINGS_PROPERTY = "turretmerge.host.settings";
    private static final int KEEP = 100;

    private static final Object lock = new Object();
    private static AndroidSendMessageToVexaListener listener;
    private static final List<String> pending = new ArrayList<>();
    private static final Deque<String> gameMessages = new ArrayDeque<>();
    private static final Deque<String> userAnswers = new ArrayDeque<>();
    private static String settingsText;
    private static Map<String, Object> settings = new LinkedHashMap<>();
    private static HttpClient http;

    private static final ScheduledExecutorService thread = Executors.newSingleThreadScheduledExecutor(r -> {
        Thread t = new Thread(r, "host-main");
        t.setDaemon(true);
        return t;
    });

    private HostCore() {}

    static void log(String line) {
        System.err.println("[host-java] " + line);
    }

    /** null unregisters: later messages wait for the next listener. */
    public static void setListener(AndroidSendMessageToVexaListener l) {
        synchronized (lock) {
            listener = l;
            if (l == null) return;
            for (String json : pending) post(l, json);
            pending.clear();
        }
    }

    /** Queues one message for the game. */
    public static void deliver(String json) {
        synchronized (lock) {
            if (listener == null) {
                pending.add(json);
            } else {
                post(listener, json);
            }
        }
    }

    private static void post(AndroidSendMessageToVexaListener l, String json) {
        thread.execute(() -> {
            try {
                l.OnCallback(json);
            } catch (RuntimeException e) {
                log("the listener threw: " + e);
            }
        });
    }

    @SuppressWarnings("unchecked")
    static Map<String, Object> settings() {
        String text = System.getProperty(SETTINGS_PROPERTY, "{}");
        synchronized (lock) {
            if (!text.equals(settingsText)) {
                Object parsed;
                try {
                    parsed = MiniJson.parse(text);
                } catch (IllegalArgumentException e) {
                    log("host settings are not JSON: " + e.getMessage());
                    parsed = null;
                }
                settings = parsed instanceof Map ? (Map<String, Object>) parsed : new LinkedHashMap<>();
                settingsText = text;
            }
            return settings;
        }
    }

    @SuppressWarnings("unchecked")
    static Map<String, Object> section(String name) {
        Object value = settings().get(name);
        return value instanceof Map ? (Map<String, Object>) value : null;
    }

    static String appInfoText(String key) {
        Map<String, Object> info = section("appInfo");
        Object value = info == null ? null : info.get(key);
        return value instanceof String ? (String) value : "";
    }

    static void inisdk() {
        log("inisdk");
        Map<String, Object> msg = new LinkedHashMap<>();
        msg.put("methed", "setappparam");
        Map<String, Object> info = section("appInfo");
        if (info != null) {
            for (Map.Entry<String, Object> e : info.entrySet()) {
                if (!e.getKey().equals("methed")) msg.put(e.getKey(), e.getValue());
            }
        }
        deliver(MiniJson.write(msg));
    }

    /** Throws IllegalArgumentException when the text is not JSON. */
    public static void fromGame(String json) {
        Object parsed = MiniJson.parse(json);
        synchronized (lock) {
            gameMessages.addLast(json);
            while (gameMessages.size() > KEEP) gameMessages.removeFirst();
        }
        Object methed = parsed instanceof Map ? ((Map<?, ?>) parsed).get("methed") : null;
        if ("OpenGameUrl".equals(methed)) {
            log("OpenGameUrl");
        } else if ("showRewardAd".equals(methed)) {
            playRewardVideo();
        }
    }

    private static void playRewardVideo() {
        Map<String, Object> video = section("rewardVideo");
        Map<String, Object> answer = new LinkedHashMap<>();
        answer.put("methed", "rewardBack");
        double seconds = 3.0;
        if (video == null) {
            answer.put("failType", new MiniJson.Num("0"));
            answer.put("failNum", new MiniJson.Num("0"));
            answer.put("isClicked", Boolean.FALSE);
            answer.put("ecpm", new MiniJson.Num("100"));
            answer.put("adnName", "simulated");
        } else {
            Object s = video.get("seconds");
            if (s instanceof MiniJson.Num) seconds = Math.max(0, ((MiniJson.Num) s).doubleValue());
            for (String key : new String[] {"failType", "failNum", "isClicked", "ecpm", "adnName"}) {
                if (video.containsKey(key)) answer.put(key, video.get(key));
            }
        }
        log("playing the stand-in video for " + seconds + " s");
        String text = MiniJson.write(answer);
        thread.schedule(() -> deliver(text), Math.round(seconds * 1000), TimeUnit.MILLISECONDS);
    }

    private static synchronized HttpClient http() {
        if (http == null) {
            http = HttpClient.newBuilder()
                    .version(HttpClient.Version.HTTP_1_1)
                    .connectTimeout(Duration.ofSeconds(5))
                    .build();
        }
        return http;
    }

    private static HttpRequest request(String base, String path, String json) {
        return HttpRequest.newBuilder(URI.create(base + path))
                .timeout(Duration.ofSeconds(10))
                .header("Content-Type", "application/json")
                .POST(HttpRequest.BodyPublishers.ofString(json, StandardCharsets.UTF_8))
                .build();
    }

    public static void postUser(String path, String json) {
        HttpRequest req = request(appInfoText("userUrl"), path, json);
        log("requestByPostAndEntryUser " + req.uri());
        http().sendAsync(req, HttpResponse.BodyHandlers.ofString(StandardCharsets.UTF_8))
                .whenComplete((res, error) -> {
                    String text = error != null ? error.toString() : res.body();
                    log("user relay " + path + " answered: " + (error != null ? text : "HTTP " + res.statusCode()));
                    synchronized (lock) {
                        userAnswers.addLast(text);
                        while (userAnswers.size() > KEEP) userAnswers.removeFirst();
                    }
                });
    }

    public static String postGame(String path, String json) throws IOException, InterruptedException {
        HttpRequest req = request(appInfoText("gameUrl"), path, json);
        log("requestByPostAndEntryGame " + req.uri());
        return http().send(req, HttpResponse.BodyHandlers.ofString(StandardCharsets.UTF_8)).body();
    }

    /** The game's messages as they arrived (the latest hundred). */
    public static String[] gameMessages() {
        synchronized (lock) {
            return gameMessages.toArray(new String[0]);
        }
    }

    /** Answer texts of the user relay, in order of arrival (the latest hundred). */
    public static String[] userRelayAnswers() {
        synchronized (lock) {
            return userAnswers.toArray(new String[0]);
        }
    }
}
