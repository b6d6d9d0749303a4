package com.quillor.zx.storage;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.quillor.zx.storage.RegionCodeDecoder.DecoderJni;
import com.quillor.zx.storage.RegionCodeDecoder.Region;
import java.util.ArrayList;
import java.util.List;
import java.util.Random;
import java.util.concurrent.ConcurrentLinkedQueue;
import org.junit.jupiter.api.Test;

/**
 * Eight threads at once mixing builds of two files, lookups, the three
 * listings and release through the peer class, which makes its region calls
 * one at a time. The two files hold the same codes, each name telling its
 * file and its code, so every answer is checked: a name is null or the name of
 * that very code in one of the files, never another code's.
 */
class RegionThreadsTest extends RegionNativeTest {
    private static final int THREADS = 8;
    private static final int CALLS = 1500;

    private static String file(String tag) {
        StringBuilder text = new StringBuilder();
        for (int c = 0; c < 30; c++) {
            text.append("C").append(c).append('|').append(tag).append(":C").append(c).append('\n');
            for (int p = 0; p < 20; p++) {
                String province = "C" + c + "_P" + p;
                text.append(province).append('|').append(tag).append(':').append(province).append('\n');
                for (int x = 0; x < 4; x++) {
                    String city = province + "_X" + x;
                    text.append(city).append('|').append(tag).append(':').append(city).append('\n');
                }
            }
        }
        return text.toString();
    }

    private static void checkName(String name, String key, List<String> wrong) {
        if (name != null && !name.equals("A:" + key) && !name.equals("B:" + key)) {
            wrong.add(key + " named " + name);
        }
    }

    private static void checkListing(Region[] listed, String prefix, List<String> wrong) {
        if (listed == null) {
            wrong.add("null listing under " + prefix);
            return;
        }
        for (Region r : listed) {
            checkName(r.name, prefix + r.code, wrong);
        }
    }

    @Test
    void eightThreadsMixingEveryRegionCallGetNoWrongAnswer() throws InterruptedException {
        String a = RegionFixtures.write(dir, "a.txt", file("A"));
        String b = RegionFixtures.write(dir, "b.txt", file("B"));
        ConcurrentLinkedQueue<String> failures = new ConcurrentLinkedQueue<>();
        List<Thread> threads = new ArrayList<>();
        for (int t = 0; t < THREADS; t++) {
            final int seed = t;
            threads.add(new Thread(() -> {
                Random random = new Random(seed);
                List<String> wrong = new ArrayList<>();
                for (int i = 0; i < CALLS && wrong.isEmpty(); i++) {
                    String path = random.nextBoolean() ? a : b;
                    String country = "C" + random.nextInt(30);
                    String province = "P" + random.nextInt(20);
                    switch (random.nextInt(8)) {
                        case 0 -> DecoderJni.buildFromFile(path);
                        case 1 -> DecoderJni.release();
                        case 2 -> checkListing(DecoderJni.getCountries(path), "", wrong);
                        case 3 -> checkListing(DecoderJni.getProvinces(path, country), country + "_", wrong);
                        case 4 -> checkListing(
                                DecoderJni.getCities(path, country, province), country + "_" + province + "_", wrong);
                        default -> {
                            String key = country + "_" + province + "_X" + random.nextInt(4);
                            checkName(DecoderJni.getLocName(key), key, wrong);
                        }
                    }
                }
                failures.addAll(wrong);
            }));
        }
        for (Thread thread : threads) {
            thread.start();
        }
        for (Thread thread : threads) {
            thread.join();
        }
        assertTrue(failures.isEmpty(), failures.toString());
        DecoderJni.buildFromFile(a);
        assertEquals("A:C3_P4_X1", DecoderJni.getLocName("C3_P4_X1"));
    }
}
